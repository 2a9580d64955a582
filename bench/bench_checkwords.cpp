// The check where a line's size once cost more than its reading: one
// unknown word of a million characters written as a statement, against a
// plain line of the same size (words of one letter); and a file of lone
// CRs, against its own run. Each is qzpp-run as a whole process, its time
// and peak memory; samples alternate.
//
//   bench_checkwords [--characters 1000000] [--crs 20000000] [--samples 5]

#include "bench/BenchTiming.h"
#include "bench/ProcessRun.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <string>

namespace {
bool Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

struct Pair {
    std::vector<double> first, second;
    long firstPeak = 0, secondPeak = 0;
};

// The two commands in turn, samples times.
bool Alternate(const std::vector<std::string>& a, const std::vector<std::string>& b, int samples, Pair& pair)
{
    for (int s = 0; s < samples; ++s) {
        const ProcessFigures x = RunProcess(a);
        const ProcessFigures y = RunProcess(b);
        // --check ends with 1 when an error is predicted, 0 when none.
        if (x.exitStatus > 1 || y.exitStatus > 1) {
            std::fprintf(stderr, "qzpp-run failed: %d, %d\n", x.exitStatus, y.exitStatus);
            return false;
        }
        pair.first.push_back(x.seconds);
        pair.second.push_back(y.seconds);
        pair.firstPeak = std::max(pair.firstPeak, x.peakKb);
        pair.secondPeak = std::max(pair.secondPeak, y.peakKb);
    }
    return true;
}
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qsizetype characters = 1000000, crs = 20000000;
    int samples = 5;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--characters"))
            characters = args[i + 1].toLongLong();
        else if (args[i] == QLatin1String("--crs"))
            crs = args[i + 1].toLongLong();
        else if (args[i] == QLatin1String("--samples"))
            samples = args[i + 1].toInt();
    }
    QTemporaryDir dir;
    const QString word = dir.filePath(QStringLiteral("word.qz"));
    const QString plain = dir.filePath(QStringLiteral("plain.qz"));
    const QString lone = dir.filePath(QStringLiteral("crs.qz"));
    QByteArray plainLine;
    plainLine.reserve(characters + 4);
    while (plainLine.size() + 2 <= characters + 4)
        plainLine += "a ";
    if (!Write(word, "#BEGIN\r\n" + QByteArray(characters, 'A') + "(5);\r\n")
        || !Write(plain, "#BEGIN\r\n" + plainLine + "\r\n") || !Write(lone, "#BEGIN\r\n" + QByteArray(crs, '\r'))) {
        std::fprintf(stderr, "cannot write the sources in %s\n", qPrintable(dir.path()));
        return 2;
    }
    const std::string runner = QZ_BINARY_DIR "/qzpp-run";
    Pair words, crsPair, wordRun;
    if (!Alternate({runner, "--check", word.toStdString()}, {runner, "--check", plain.toStdString()}, samples, words)
        || !Alternate({runner, "--check", word.toStdString()}, {runner, "--no-delay", word.toStdString()}, samples, wordRun)
        || !Alternate({runner, "--check", lone.toStdString()}, {runner, "--no-delay", lone.toStdString()}, samples, crsPair))
        return 1;

    std::printf("checkwords.characters: %lld\n", static_cast<long long>(characters));
    Figure("checkwords.long_word_check_seconds", Median(words.first));
    Figure("checkwords.plain_line_check_seconds", Median(words.second));
    Figure("checkwords.long_word_check_peak_kb", double(words.firstPeak));
    Figure("checkwords.long_word_run_peak_kb", double(wordRun.secondPeak));
    const double wordRatio = Median(words.first) / Median(words.second);
    std::printf("ratio.long_word_vs_plain_line: %.3g (%s)\n", wordRatio, wordRatio <= 1.5 ? "held" : "MISSED");
    const double wordPeak = double(wordRun.firstPeak) / double(wordRun.secondPeak);
    std::printf("ratio.long_word_check_peak_vs_run: %.4f (%s)\n", wordPeak, wordPeak <= 1.05 ? "held" : "MISSED");

    std::printf("checkwords.crs: %lld\n", static_cast<long long>(crs));
    Figure("checkwords.lone_crs_check_seconds", Median(crsPair.first));
    Figure("checkwords.lone_crs_run_seconds", Median(crsPair.second));
    const double crRatio = Median(crsPair.first) / Median(crsPair.second);
    std::printf("ratio.lone_crs_check_vs_run: %.3g (%s)\n", crRatio, crRatio <= 3.0 ? "held" : "MISSED");
    return 0;
}
