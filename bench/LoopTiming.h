#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <functional>

// Lets the window's thread paint what its work has changed.
inline void Paint() { QCoreApplication::processEvents(); }

// A key pressed and released on target, then painted.
inline void Key(QWidget& target, int key, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&target, &press);
    QCoreApplication::sendEvent(&target, &release);
    Paint();
}

// Milliseconds one call of work takes.
inline double Ms(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

struct Stretch {
    double longestMs = 0;
    double wholeSeconds = 0;
};

// The longest the window's thread goes without a turn of its event loop
// while work runs (all of work when it never turns one), and work's time.
inline Stretch Timed(const std::function<void()>& work)
{
    QElapsedTimer clock;
    qint64 last = 0, longest = 0;
    QTimer turn;
    turn.setInterval(0);
    QObject::connect(&turn, &QTimer::timeout, [&] {
        longest = std::max(longest, clock.nsecsElapsed() - last);
        last = clock.nsecsElapsed();
    });
    turn.start();
    clock.start();
    work();
    const qint64 end = clock.nsecsElapsed();
    longest = std::max(longest, end - last);
    return {double(longest) / 1e6, double(end) / 1e9};
}

inline double LongestStretch(const std::function<void()>& work) { return Timed(work).longestMs; }
