// qzpp-run --each on 200 small programs, eight at a time (-j 8) against one
// at a time (-j 1): whole processes, samples alternating. Then a class as a
// teacher has it: 30 programs in six pupils' folders, marked against a
// model (--expect), eight at a time.
//
//   bench_each [--samples 3] [--files 200] [--jobs 8] [--class 30]

#include "bench/BenchTiming.h"
#include "bench/ProcessRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>

namespace {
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

// Exits with 2 when a program cannot be written and with 1 when a runner process fails. Missed
// goals are only printed.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int samples = 3, files = 200, jobs = 8, classFiles = 30;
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
    }
    QTemporaryDir dir;
    std::vector<std::string> names;
    for (int n = 0; n < files; ++n) {
        // The number is padded to three digits, as in pupil007.qz; from 1000 on it simply grows
        // wider, so the names stay distinct.
        const QString path = dir.filePath(QStringLiteral("pupil%1.qz").arg(n, 3, 10, QLatin1Char('0')));
        QFile file(path);
        const QByteArray text = SmallProgram(n);
        // Leaving the loop body destroys the QFile, which flushes and closes it, so every program
        // is on disk before the first runner starts.
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            return 2;
        names.push_back(path.toStdString());
    }
    const std::string runner = QZ_BINARY_DIR "/qzpp-run";
    // Both sides of the comparison get the same options and the same files in the same order. Only
    // the job count and the output folder differ, so the two runs do not write over each other's
    // results.
    auto command = [&](int j, const char* out) {
        std::vector<std::string> c{runner, "--each", "--no-delay", "-j", std::to_string(j), "--out-dir",
                                   dir.filePath(QString::fromLatin1(out)).toStdString()};
        c.insert(c.end(), names.begin(), names.end());
        return c;
    };
    std::vector<double> one, many;
    // Round -1 runs both commands and must succeed like the others, but its times are dropped.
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
    // The goal is a fixed 5, whatever --jobs or the processor count says. Medians of 6 s and 1 s
    // give 6, held; 6 s and 2 s give 3, MISSED.
    const double speedUp = Median(one) / Median(many);
    std::printf("ratio.speed_up: %.3g (%s)\n", speedUp, speedUp >= 5 ? "held" : "MISSED");

    const QString classDir = dir.filePath(QStringLiteral("class"));
    for (int n = 0; n < classFiles; ++n) {
        // The remainder deals the programs out over six folders: with 30 of them, pupil0 gets
        // task0, task6, task12, task18 and task24. The task number is n itself, so no file name
        // repeats.
        const QString path = QDir(classDir).filePath(QStringLiteral("pupil%1/task%2.qz").arg(n % 6).arg(n));
        // Opening a QFile for writing does not create folders, so the path is made first; mkpath
        // also succeeds when the folder is already there.
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        const QByteArray text = SmallProgram(n);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            return 2;
    }
    const QString model = dir.filePath(QStringLiteral("model.qz"));
    QFile modelFile(model);
    // The model is the text of pupil0/task0.qz. Every other program differs from it at least in
    // its number, so the marking meets both an equal program and unequal ones.
    if (!modelFile.open(QIODevice::WriteOnly) || modelFile.write(SmallProgram(0)) <= 0)
        return 2;
    // Unlike the files in the loops, this one lives until main returns, so it is closed here to
    // have its text on disk before the runner reads it.
    modelFile.close();
    std::vector<double> marked;
    for (int s = -1; s < samples; ++s) {
        // The runner is given the class folder instead of a list of files, so finding the programs
        // in the subfolders is part of the measured time.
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
