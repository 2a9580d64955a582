/*
 * Wraps a base style, scaling its pixel metrics by a percentage and putting off the loading of two
 * tool bar arrows. For those arrows standardIcon returns an icon whose engine holds just the style
 * and the icon's number; the first request to draw or measure it fetches the real icon, which then
 * serves all later requests.
 */
#include "shell/window/WorkbenchStyle.h"

#include <QApplication>
#include <QIconEngine>
#include <QPointer>
#include <algorithm>
#include <cmath>

namespace {
// A standard icon of a style, asked of it when the icon is first needed.
// Should the style be gone by then, the application's own is asked.
class IconWhenDrawn : public QIconEngine {
public:
    IconWhenDrawn(const QStyle* style, QStyle::StandardPixmap which) : style(style), which(which) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return Icon().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().availableSizes(mode, state);
    }
    // Asking whether the icon is there must not read it.
    bool isNull() override { return false; }
    // The copy takes along an icon already read, so it is not fetched again.
    QIconEngine* clone() const override { return new IconWhenDrawn(*this); }

private:
    const QIcon& Icon()
    {
        if (!read) {
            // The application's style may itself be a WorkbenchStyle, which would answer with
            // another of these engines and recurse without end; Base steps beneath it.
            const QStyle& from = style ? *style : WorkbenchStyle::Base(*QApplication::style());
            icon = from.standardIcon(which);
            read = true;
        }
        return icon;
    }

    // Becomes null when the style is destroyed, which is how Icon() notices that it is gone.
    QPointer<const QStyle> style;
    QStyle::StandardPixmap which;
    QIcon icon;
    bool read = false;
};
}

WorkbenchStyle::WorkbenchStyle(QStyle* base, int percent) : QProxyStyle(base), percent(percent)
{
}

int WorkbenchStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    const int own = QProxyStyle::pixelMetric(metric, option, widget);
    if (percent == 100)
        return own;
    // Zero and negative metrics pass through unscaled. At 150 percent a metric of 17 becomes 25.5
    // and is rounded to 26.
    return own > 0 ? std::max(1, int(std::lround(own * percent / 100.0))) : own;
}

QIcon WorkbenchStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton)
        return QIcon(new IconWhenDrawn(baseStyle(), icon));
    return QProxyStyle::standardIcon(icon, option, widget);
}

// Takes off one proxy layer only. The reference belongs to the style passed in and lasts no longer
// than that style's base does.
const QStyle& WorkbenchStyle::Base(const QStyle& style)
{
    const auto* proxy = qobject_cast<const QProxyStyle*>(&style);
    return proxy && proxy->baseStyle() ? *proxy->baseStyle() : style;
}
