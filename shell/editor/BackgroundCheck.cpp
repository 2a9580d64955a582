#include "shell/editor/BackgroundCheck.h"

#include <QFutureWatcher>
#include <QPromise>
#include <QThreadPool>

#include <memory>

BackgroundCheck::BackgroundCheck(Done done, QObject* parent)
    : QObject(parent), done(std::move(done))
{
}

// The worker owns its copy of the text and its promise; the watcher, a
// child of this object, hears the end on the window's thread. Should this
// object go first, the worker still ends and its findings go nowhere.
void BackgroundCheck::Start(QString source, quint64 stamp, const CheckStart& start)
{
    const quint64 ticket = ++newest;
    auto promise = std::make_shared<QPromise<QList<ProblemMark>>>();
    auto* watcher = new QFutureWatcher<QList<ProblemMark>>(this);
    ++running;
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, ticket, stamp] {
        --running;
        watcher->deleteLater();
        if (ticket == newest && watcher->future().resultCount() == 1)
            done(watcher->future().takeResult(), stamp);
    });
    watcher->setFuture(promise->future());
    QThreadPool::globalInstance()->start([promise, source = std::move(source), start] {
        promise->start();
        promise->addResult(MarkPlaces(source, CheckProgram(source, start)));
        promise->finish();
    });
}
