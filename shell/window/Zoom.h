#pragma once

#include <QFont>
#include <QSize>
#include <QString>
#include <array>

// The workbench's view sizes. A zoom lasts until the workbench closes: every
// start opens at 100 %, which is the desktop's own scale (its device pixel
// ratio), and nothing is kept.
namespace Zoom {
inline constexpr std::array<int, 6> Percents{100, 125, 150, 200, 250, 300};

// The next size up or down from percent; the ends stay where they are.
int Larger(int percent);
int Smaller(int percent);
// The window's size at percent, given its size window at now percent.
QSize WindowAt(int percent, QSize window, int now);
// The largest of Percents, up to asked, at which that window fits inside
// available; 100 when none does.
int Fitting(int asked, QSize window, int now, QSize available);
}

// The part of a zoom that the whole application shares: the font of every
// widget, box and menu without one of its own, and the style's own sizes
// (scroll bars, margins, indicators). At 100 % the application's font and
// the style's sizes are the desktop's own; they are put back when this goes.
class ApplicationZoom {
public:
    ApplicationZoom();
    ~ApplicationZoom();
    ApplicationZoom(const ApplicationZoom&) = delete;
    ApplicationZoom& operator=(const ApplicationZoom&) = delete;

    void Apply(int percent);
    int Percent() const { return percent; }

private:
    QFont ownFont;
    QString ownStyle;
    int percent = 100;
};
