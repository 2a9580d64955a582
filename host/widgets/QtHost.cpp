#include "host/widgets/QtHost.h"

#include "host/widgets/BoxForms.h"

#include <QApplication>
#include <QInputDialog>
#include <QEventLoop>
#include <QTimer>

#include <thread>

int QtHost::ShowMessageBox(const QString& prompt, int style, const QString& title)
{
    const auto box = BoxForms::MessageBox(prompt, style, title, QApplication::activeWindow());
    box->exec();
    const auto button = box->standardButton(box->clickedButton());
    return BoxForms::AnswerCode(button, style);
}

QString QtHost::PromptForText(const QString& prompt, const QString& title, int left, int top)
{
    const auto box = BoxForms::InputBox(prompt, title, left, top, QApplication::activeWindow());
    return box->exec() == QDialog::Accepted ? box->textValue() : QString();
}

void QtHost::SoundBeep()
{
    QApplication::beep();
}

// The pause waits on an event loop, so the window paints and hears Stop
// all through it; a timer ends it, or EndPause.
void QtHost::Sleep(int ms)
{
    if (ms <= 0)
        return;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(ms);
    pause = &loop;
    loop.exec();
    pause = nullptr;
}

void QtHost::EndPause()
{
    if (pause)
        pause->quit();
}

void QtHost::Await(const std::function<void()>& work)
{
    QEventLoop loop;
    // The quit is posted to the loop, so it is heard however soon work ends.
    std::thread worker([&] {
        work();
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker.join();
}
