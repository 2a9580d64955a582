#include "host/widgets/QtHost.h"

#include "host/widgets/BoxForms.h"

#include <QApplication>
#include <QInputDialog>
#include <QThread>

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

void QtHost::Sleep(int ms)
{
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}
