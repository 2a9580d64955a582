// qzpp-run --each on 200 small programs, eight at a time (-j 8) against one
// at a time (-j 1): whole processes, samples alternating. Then a class as a
// teacher has it: 30 programs in six pupils' folders, marked against a
// model (--expect), eight at a time.
//
// Then the same two again on a busy disk: a writer beside them that writes
// new blocks into the same file system for as long as they run, syncing
// every 64 MB, as another user's copy or build would.
//
//   bench_each [--samples 3] [--files 200] [--jobs 8] [--class 30] [--runner PATH]
//
// --runner times another build's qzpp-run (a baseline) instead of this one's.

#include "bench/BenchTiming.h"
#include "bench/ProcessRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <cstdio>
#include <thread>

namespace {
// Writes 4 MB at a time into path, syncing every 64 MB, until told to stop.
class DiskLoad {
public:
    explicit DiskLoad(const std::string& path)
        : writer([this, path] {
              const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
              if (fd < 0)
                  return;
              // New blocks all the time: every other sync on the file
              // system waits for them to reach the disk first.
              const std::string block(4 << 20, 'l');
              off_t at = 0;
              while (!stop.load()) {
                  if (::pwrite(fd, block.data(), block.size(), at) < 0)
                      break;
                  at += off_t(block.size());
                  if (at % (off_t(64) << 20) == 0) {
                      if (::fdatasync(fd) != 0)
                          break;
                      ++syncs;
                  }
                  if (at >= (off_t(512) << 20)) {
                      at = 0;
                      if (::ftruncate(fd, 0) != 0)
                          break;
                  }
              }
              ::close(fd);
              ::unlink(path.c_str());
          })
    {
    }
    ~DiskLoad()
    {
        stop = true;
        writer.join();
    }
    long Syncs() const { return syncs.load(); }

private:
    std::atomic<bool> stop{false};
    std::atomic<long> syncs{0};
    std::thread writer;
};

// A small pupil's program: a background, a few circles and a text.
QByteArray SmallProgram(int n)
{
    QByteArray text = "#BEGIN\r\nBkColour=clWhite;\r\nTextColour=clBlue;\r\n";
    // The first argument steps from 600 to 5400, and the last cycles through nine values from 300
    // to 620. For n = 7 they are 580, 620, 300, 340 and 380. Programs nine apart share their
    // ellipses and differ only in the number in the text.
    for (int i = 0; i < 5; ++i)
        text += "DrawEllipse(" + QByteArray::number(600 + 1200 * i) + ",1900," + QByteArray::number(300 + 40 * ((n + i) % 9)) + ");\r\n";
    text += "CurrentX=300;\r\nCurrentY=300;\r\nTextOut(Pupil " + QByteArray::number(n) + ");\r\nDrawLine(400,200);\r\n";
    return text;
}
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int samples = 3, files = 200, jobs = 8, classFiles = 30;
    std::string runnerPath = QZ_BINARY_DIR "/qzpp-run";
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--samples"))
            samples = std::max(1, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--files"))
            files = std::max(1, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--jobs"))
            jobs = std::max(1, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--class"))
            classFiles = std::max(1, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--runner"))
            runnerPath = args[i + 1].toStdString();
    }
    QTemporaryDir dir;
    std::vector<std::string> names;
    for (int n = 0; n < files; ++n) {
        const QString path = dir.filePath(QStringLiteral("pupil%1.qz").arg(n, 3, 10, QLatin1Char('0')));
        QFile file(path);
        const QByteArray text = SmallProgram(n);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            return 2;
        names.push_back(path.toStdString());
    }
    const std::string runner = runnerPath;
    auto command = [&](int j, const char* out) {
        std::vector<std::string> c{runner, "--each", "--no-delay", "-j", std::to_string(j), "--out-dir",
                                   dir.filePath(QString::fromLatin1(out)).toStdString()};
        c.insert(c.end(), names.begin(), names.end());
        return c;
    };
    std::vector<double> one, many;
    for (int s = -1; s < samples; ++s) {
        const ProcessFigures a = RunProcess(command(1, "one"));
        const ProcessFigures b = RunProcess(command(jobs, "many"));
        if (a.exitStatus != 0 || b.exitStatus != 0) {
            std::fprintf(stderr, "a run failed: %d, %d\n", a.exitStatus, b.exitStatus);
            return 1;
        }
        if (s >= 0) {
            one.push_back(a.seconds);
            many.push_back(b.seconds);
        }
    }
    std::printf("each.files: %d\neach.processors: %d\n", files, QThread::idealThreadCount());
    Figure("each.j1_seconds", Median(one));
    std::printf("each.j%d_seconds: %.6g\n", jobs, Median(many));
    const double speedUp = Median(one) / Median(many);
    std::printf("ratio.speed_up: %.3g (%s)\n", speedUp, speedUp >= 5 ? "held" : "MISSED");

    std::vector<double> loadedOne, loadedMany;
    long syncs = 0;
    {
        const DiskLoad load(dir.filePath(QStringLiteral("load")).toStdString());
        for (int s = -1; s < samples; ++s) {
            const ProcessFigures a = RunProcess(command(1, "loaded-one"));
            const ProcessFigures b = RunProcess(command(jobs, "loaded-many"));
            if (a.exitStatus != 0 || b.exitStatus != 0) {
                std::fprintf(stderr, "a run failed: %d, %d\n", a.exitStatus, b.exitStatus);
                return 1;
            }
            if (s >= 0) {
                loadedOne.push_back(a.seconds);
                loadedMany.push_back(b.seconds);
            }
        }
        syncs = load.Syncs();
    }
    std::printf("each.busy_disk_syncs: %ld\n", syncs);
    Figure("each.busy_disk_j1_seconds", Median(loadedOne));
    std::printf("each.busy_disk_j%d_seconds: %.6g\n", jobs, Median(loadedMany));
    const double loadedSpeedUp = Median(loadedOne) / Median(loadedMany);
    std::printf("ratio.busy_disk_speed_up: %.3g (%s)\n", loadedSpeedUp, loadedSpeedUp >= 5 ? "held" : "MISSED");

    const QString classDir = dir.filePath(QStringLiteral("class"));
    for (int n = 0; n < classFiles; ++n) {
        const QString path = QDir(classDir).filePath(QStringLiteral("pupil%1/task%2.qz").arg(n % 6).arg(n));
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        const QByteArray text = SmallProgram(n);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            return 2;
    }
    const QString model = dir.filePath(QStringLiteral("model.qz"));
    QFile modelFile(model);
    if (!modelFile.open(QIODevice::WriteOnly) || modelFile.write(SmallProgram(0)) <= 0)
        return 2;
    modelFile.close();
    std::vector<double> marked;
    for (int s = -1; s < samples; ++s) {
        const ProcessFigures c = RunProcess({runner, "--each", "--no-delay", "-j", std::to_string(jobs), "--expect",
                                             model.toStdString(), "--out-dir", dir.filePath(QStringLiteral("marks")).toStdString(),
                                             classDir.toStdString()});
        if (c.exitStatus != 0) {
            std::fprintf(stderr, "the class run failed: %d\n", c.exitStatus);
            return 1;
        }
        if (s >= 0)
            marked.push_back(c.seconds);
    }
    std::printf("each.class_files: %d\n", classFiles);
    const double classSeconds = Median(marked);
    std::printf("each.class_marked_j%d_seconds: %.6g (%s)\n", jobs, classSeconds, classSeconds < 1 ? "held" : "MISSED");
    return 0;
}
