// TextOut of one long text against reading the same text: two sources of
// the same size, run by qzpp-run as whole processes, one printing the text
// and one holding it in a line without statements. Samples alternate.
//
//   bench_longtext [--mb 50] [--samples 3]

#include "bench/BenchTiming.h"
#include "bench/ProcessRun.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <string>

namespace {
// Writes "#BEGIN" and then a single line made of head, the given number of 'a' characters and a
// closing ");". An open that fails, a short write or a failed flush gives false.
bool WriteSource(const QString& path, const QByteArray& head, qsizetype characters)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray body = head + QByteArray(characters, 'a') + QByteArray(");\r\n");
    // "#BEGIN\r\n" is 8 bytes long, hence the 8. The flush belongs to the check because QFile
    // buffers, so a full disk may show only there.
    return file.write(QByteArray("#BEGIN\r\n") + body) == 8 + body.size() && file.flush();
}
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qsizetype mb = 50;
    int samples = 3;
    const QStringList args = app.arguments();
    // Options are read in pairs, so a last option without its value is ignored.
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--mb"))
            mb = args[i + 1].toLongLong();
        else if (args[i] == QLatin1String("--samples"))
            samples = args[i + 1].toInt();
    }
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("text.qz"));
    const QString plain = dir.filePath(QStringLiteral("plain.qz"));
    // With the default, 50 << 20 gives 52,428,800 characters. Both heads are 8 bytes long, so the
    // two files match in size and the runs differ only in what the line does.
    if (!WriteSource(text, "TextOut(", mb << 20) || !WriteSource(plain, "Nothing(", mb << 20)) {
        std::fprintf(stderr, "cannot write the sources in %s\n", qPrintable(dir.path()));
        return 2;
    }
    const std::string runner = QZ_BINARY_DIR "/qzpp-run";
    const std::string png = dir.filePath(QStringLiteral("out.png")).toStdString();
    std::vector<double> textTimes, plainTimes;
    long textPeak = 0, plainPeak = 0;
    for (int s = 0; s < samples; ++s) {
        const ProcessFigures t = RunProcess({runner, "--png", png, text.toStdString()});
        const ProcessFigures p = RunProcess({runner, "--png", png, plain.toStdString()});
        // One failed run ends the benchmark before any figure is printed.
        if (t.exitStatus != 0 || p.exitStatus != 0) {
            std::fprintf(stderr, "qzpp-run failed: %d, %d\n", t.exitStatus, p.exitStatus);
            return 1;
        }
        textTimes.push_back(t.seconds);
        plainTimes.push_back(p.seconds);
        // Memory keeps the highest peak of all samples, while the times are reduced to their
        // median.
        textPeak = std::max(textPeak, t.peakKb);
        plainPeak = std::max(plainPeak, p.peakKb);
    }
    std::printf("longtext.mb: %lld\n", static_cast<long long>(mb));
    Figure("longtext.read_floor_seconds", Median(plainTimes));
    Figure("longtext.textout_seconds", Median(textTimes));
    Figure("longtext.read_floor_peak_kb", double(plainPeak));
    Figure("longtext.textout_peak_kb", double(textPeak));
    // Medians of 3 s and 2 s give 1.5, which is held. A missed goal still exits with 0; only
    // failures give 1 or 2.
    const double ratio = Median(textTimes) / Median(plainTimes);
    std::printf("ratio.textout_vs_read: %.3g (%s)\n", ratio, ratio <= 2.0 ? "held" : "MISSED");
    return 0;
}
