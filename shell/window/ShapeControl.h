#pragma once

#include <QColor>
#include <QWidget>

// An unfilled rectangle frame one pixel wide, filling its own geometry.
class ShapeControl : public QWidget {
public:
    ShapeControl(QColor borderColour, QWidget* parent);
    QColor BorderColour() const { return borderColour; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor borderColour;
};
