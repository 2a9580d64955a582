#pragma once

#include <QElapsedTimer>
#include <QMap>
#include <QString>
#include <QTimer>
#include <functional>

// What a class run is doing, on standard error while it runs: the files
// done of all, and the file it waits for with the time its limit leaves,
//     qzpp-run: 3 of 11 done; waiting for amira/house.qz (117 s left)
// On a terminal one line, written again in place each second and at each
// start and end; otherwise a plain line at each end and every PlainEveryMs
// while files run, so a log shows progress without a line a second. Names
// are shown as everywhere in a class run (ShownName), control characters
// escaped.
class ClassProgress {
public:
    static constexpr int TerminalEveryMs = 1000;
    static constexpr int PlainEveryMs = 10000;

    // write takes the bytes for standard error; nowMs is the clock.
    ClassProgress(qsizetype total, int timeoutMs, bool terminal, std::function<void(const QByteArray&)> write,
                  std::function<qint64()> nowMs);
    // Standard error, told apart as a terminal or not, and the real clock.
    ClassProgress(qsizetype total, int timeoutMs);
    ClassProgress(const ClassProgress&) = delete;
    ClassProgress& operator=(const ClassProgress&) = delete;

    void Started(qsizetype job, const QString& name);
    void Ended(qsizetype job);
    // The time goes by: the line as it now stands, when one is due.
    void Tick();
    // Around any other line on standard error: the line in place is wiped
    // first and written again after.
    void Aside();
    void Back();
    // The last line, with a line feed, once everything ran.
    void Finish();

    // The line as it stands, without the runner's name.
    QString Line() const;

private:
    void Show();

    struct Running {
        QString name;
        qint64 startedMs;
    };
    qsizetype total;
    int timeoutMs;
    bool terminal;
    std::function<void(const QByteArray&)> write;
    std::function<qint64()> nowMs;
    qsizetype done = 0;
    QMap<qsizetype, Running> running;
    bool shown = false;   // a line stands in place on the terminal
    QElapsedTimer clock;
    QTimer timer;
};
