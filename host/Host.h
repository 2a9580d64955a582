#pragma once

#include <QString>
#include <functional>

// What the desktop offers every other layer: a modal message box, a one-line
// input box, the alert sound and a blocking pause. The workbench uses a Qt
// form; tests, fuzzing and the headless runner use RecordingHost.
class Host {
public:
    virtual ~Host() = default;

    // Shows prompt in a modal box of the given style (button set plus icon)
    // and returns the answer code. A null or empty title shows AppTitle.
    virtual int ShowMessageBox(const QString& prompt, int style, const QString& title = QString()) = 0;

    // A modal one-line input box whose top-left corner stands left, top twips
    // from the screen's top-left corner. Returns the typed text, or the empty
    // text on Cancel.
    virtual QString PromptForText(const QString& prompt, const QString& title, int left, int top) = 0;

    virtual void SoundBeep() = 0;

    // Waits ms milliseconds before it returns. The window keeps handling its
    // events meanwhile (only Stop acts then); EndPause cuts the wait short.
    virtual void Sleep(int ms) = 0;
    // A stop was asked: a pause under way ends at once.
    virtual void EndPause() {}
    // Runs work to its end before it returns. The window runs it on a
    // thread of its own and keeps painting meanwhile, taking no input (keys,
    // clicks, a close) until it has ended, so a slow disk never holds it;
    // other hosts run it here. work touches nothing the window's thread owns.
    virtual void Await(const std::function<void()>& work) { work(); }

    // Told of every error report with a defined code, just before its box.
    // The runner sets its exit status by it; the window puts the caret on
    // the first reported line after Stop.
    virtual void ErrorReported(int code, int lineNumber) { (void)code; (void)lineNumber; }
};
