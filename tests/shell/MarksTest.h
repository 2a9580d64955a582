#pragma once

// The window shown, its editor and the editor's marks at hand: what the
// tests of the checker's marks share.

#include "ShellFixture.h"

#include "shell/editor/EditorText.h"
#include "shell/editor/ProblemMarks.h"

#include <QObject>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <memory>

class MarksTest : public QObject {
protected:
    // Each test's init and cleanup.
    void OpenWindow()
    {
        fixture = std::make_unique<ShellFixture>();
        form().show();
        QVERIFY(QTest::qWaitForWindowExposed(&form()));
    }
    void CloseWindow() { fixture.reset(); }

    Form1& form() { return *fixture->form; }
    SourceEditor& editor() { return *form().Text1(); }
    ProblemMarks& marks() { return *editor().Marks(); }
    void Checked(const QString& text)
    {
        EditorText::SetWholeText(editor(), text);
        marks().CheckNow();
    }
    int BlockStart(int number) { return editor().document()->findBlockByNumber(number).position(); }
    void Caret(int position)
    {
        QTextCursor cursor = editor().textCursor();
        cursor.setPosition(position);
        editor().setTextCursor(cursor);
    }

    std::unique_ptr<ShellFixture> fixture;
};
