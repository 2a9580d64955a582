#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <memory>

// SIGINT and SIGTERM, while one of these lives, are answered on the event
// loop: the handler only writes the signal's number down a socket pair,
// and the loop hands it to told. When it goes, the signals' actions are
// those they had before.
class StopSignals {
public:
    explicit StopSignals(std::function<void(int signal)> told);
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;
    ~StopSignals();

private:
    int pair[2] = {-1, -1};
    std::function<void(int)> told;
    std::unique_ptr<QSocketNotifier> notifier;
};
