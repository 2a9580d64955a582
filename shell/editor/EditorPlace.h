#pragma once

class QPlainTextEdit;

// Where the user was in the editor: the caret and its selection, and how
// far the text was scrolled. Run keeps it; Stop brings it back, or shows
// the line an error named instead.
struct EditorPlace {
    int anchor = 0;
    int position = 0;
    int across = 0;  // the scroll bars' values
    int down = 0;

    static EditorPlace Of(const QPlainTextEdit& textBox);
    // Places beyond the text are its end.
    void RestoreIn(QPlainTextEdit& textBox) const;
};

// The caret at the start of the driver's line lineNumber (block
// lineNumber - 1), with that line in view; the last line if there are fewer.
void ShowLine(QPlainTextEdit& textBox, int lineNumber);
