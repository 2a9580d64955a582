#pragma once

#include <QWidget>

class GutterLines;

// The strip left of the editor's text that numbers its lines as the run
// driver counts them, so the line an error box names is easy to find. It
// stands inside the editor's frame, in the viewport's left margin. A line
// with a problem mark has a bar of its colour at the strip's left edge, and
// hovering over the line's number shows the marks' texts.
class LineNumberGutter : public QWidget {
public:
    // Inside editor, numbering the rows that lines gives.
    LineNumberGutter(QWidget& editor, const GutterLines& lines);

    QSize sizeHint() const override;

    static constexpr int MarkWidth = 3;
    // The texts of the marks on the row at y, in the strip's pixels.
    QString MarkTextAt(int y) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    QWidget& editor;
    const GutterLines& lines;
};
