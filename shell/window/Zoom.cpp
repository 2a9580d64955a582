/*
 * Works out view sizes as plain arithmetic on the ascending Percents list, and applies a chosen
 * one to the whole application. ApplicationZoom records the font and the base style's name when it
 * is made, so it must be made before anything else changes them.
 */
#include "shell/window/Zoom.h"

#include "shell/window/WorkbenchStyle.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>
#include <algorithm>
#include <cmath>

int Zoom::Larger(int percent)
{
    for (const int p : Percents)
        if (p > percent)
            return p;
    return Percents.back();
}

int Zoom::Smaller(int percent)
{
    for (auto it = Percents.rbegin(); it != Percents.rend(); ++it)
        if (*it < percent)
            return *it;
    return Percents.front();
}

QSize Zoom::WindowAt(int percent, QSize window, int now)
{
    // Rounded up: a window that might not fit is taken not to.
    auto scaled = [&](int length) { return int((qint64(length) * percent + now - 1) / now); };
    // Widened to 64 bits for the product. A length of 333 taken from 100 to 125 percent is 416.25
    // and becomes 417; now must not be zero.
    return QSize(scaled(window.width()), scaled(window.height()));
}

int Zoom::Fitting(int asked, QSize window, int now, QSize available)
{
    int best = Percents.front();
    for (const int p : Percents) {
        const QSize size = WindowAt(p, window, now);
        // The list ascends, so the last size to pass is the largest.
        if (p <= asked && size.width() <= available.width() && size.height() <= available.height())
            best = p;
    }
    return best;
}

ApplicationZoom::ApplicationZoom()
    : ownFont(QApplication::font()), ownStyle(WorkbenchStyle::Base(*QApplication::style()).name())
{
}

ApplicationZoom::~ApplicationZoom()
{
    // Does nothing when the zoom is already at 100.
    Apply(100);
}

void ApplicationZoom::Apply(int to)
{
    if (to == percent)
        return;
    percent = to;
    // Scaled from the original font each time, so repeated zooms do not pile up rounding.
    QFont font = ownFont;
    // A font set in pixels reports a point size of -1, so its pixel size is scaled instead.
    if (ownFont.pointSizeF() > 0)
        font.setPointSizeF(ownFont.pointSizeF() * percent / 100);
    else
        font.setPixelSize(std::max(1, int(std::lround(ownFont.pixelSize() * percent / 100.0))));
    QApplication::setFont(percent == 100 ? ownFont : font);
    // A new base each time, because the proxy owns its base and setStyle deletes the style it
    // replaces.
    QStyle* base = QStyleFactory::create(ownStyle);
    if (!base)
        return;
    QApplication::setStyle(new WorkbenchStyle(base, percent));
}
