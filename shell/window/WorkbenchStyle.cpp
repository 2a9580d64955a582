#include "shell/window/WorkbenchStyle.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {
// A box's icon at the size the style asks of it, the picture grown where
// the icon holds none that large (the desktop's come at 32 pixels at most).
class GrownIcon : public QIconEngine {
public:
    explicit GrownIcon(QIcon icon) : icon(std::move(icon)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        QPixmap own = icon.pixmap(size, scale, mode, state);
        const QSize device = size * scale;
        if (own.isNull() || (own.width() >= device.width() && own.height() >= device.height()))
            return own;
        QPixmap grown = own.scaled(device, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        grown.setDevicePixelRatio(scale);
        return grown;
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override { return icon.availableSizes(mode, state); }
    QIconEngine* clone() const override { return new GrownIcon(icon); }

private:
    QIcon icon;
};

int MenuItemSlack(int percent)
{
    return std::max(0, (percent - 100) * 3 / 5);
}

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

// A menu item's text is given the room the base style's drawing takes
// from it at the view size: the base style sizes the item with its own
// margins and draws it with the grown ones, and would cut the text short.
QSize WorkbenchStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                       const QWidget* widget) const
{
    QSize own = QProxyStyle::sizeFromContents(type, option, size, widget);
    if (type == CT_MenuItem && percent != 100)
        own.rwidth() += MenuItemSlack(percent);
    return own;
}

QIcon WorkbenchStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton)
        return QIcon(new IconWhenDrawn(baseStyle(), icon));
    if (percent != 100
        && (icon == SP_MessageBoxInformation || icon == SP_MessageBoxWarning || icon == SP_MessageBoxCritical
            || icon == SP_MessageBoxQuestion))
        return QIcon(new GrownIcon(QProxyStyle::standardIcon(icon, option, widget)));
    return QProxyStyle::standardIcon(icon, option, widget);
}

// Takes off one proxy layer only. The reference belongs to the style passed in and lasts no longer
// than that style's base does.
const QStyle& WorkbenchStyle::Base(const QStyle& style)
{
    const auto* proxy = qobject_cast<const QProxyStyle*>(&style);
    return proxy && proxy->baseStyle() ? *proxy->baseStyle() : style;
}
