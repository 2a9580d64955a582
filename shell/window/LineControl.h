#pragma once

#include <QColor>
#include <QWidget>

// A line one pixel wide between two points given in twips, placed at a
// zoom of percent. It covers the box between its ends and lets the mouse
// through to what lies beneath.
class LineControl : public QWidget {
public:
    LineControl(QColor colour, QWidget* parent);

    void SetEnds(int x1, int y1, int x2, int y2, int percent = 100);
    QColor Colour() const { return colour; }
    // The end points in the parent's pixels.
    QPoint From() const { return from; }
    QPoint To() const { return to; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour;
    QPoint from;
    QPoint to;
};
