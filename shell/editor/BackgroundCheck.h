#pragma once

#include "shell/editor/MarkPlaces.h"

#include <QObject>
#include <QString>
#include <functional>

// Checks a copy of the program on a worker of the application's thread
// pool, and places its findings there too (MarkPlaces), so the window's
// thread only makes the copy and, at the end, takes the marks. Only the newest check is handed on: one that ends after a
// newer one began, or after Forget, is dropped unseen. The stamp is the
// caller's, given back with the findings so it can tell whether they still
// fit what it holds.
class BackgroundCheck : public QObject {
public:
    using Done = std::function<void(QList<ProblemMark> marks, quint64 stamp)>;
    BackgroundCheck(Done done, QObject* parent);

    // The check of source from the colours start gives.
    void Start(QString source, quint64 stamp, const CheckStart& start);
    // Whatever is under way is dropped.
    void Forget() { ++newest; }
    // A check has begun whose findings have not come back yet.
    bool Running() const { return running > 0; }

private:
    Done done;
    quint64 newest = 0;
    int running = 0;
};
