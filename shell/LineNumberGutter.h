#pragma once

#include <QWidget>

class SourceEditor;

// The strip left of the editor's text that numbers its lines as the run
// driver counts them, so the line an error box names is easy to find. It
// stands inside the editor's frame, in the viewport's left margin.
class LineNumberGutter : public QWidget {
public:
    explicit LineNumberGutter(SourceEditor& editor);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SourceEditor& editor;
};
