#pragma once

#include <QProxyStyle>

// The style every widget of the workbench is drawn in: the desktop's own,
// its sizes (scroll bars, margins, indicators) times the view size, and
// the arrows of the tool bar's and the menu bar's extension buttons asked
// of the desktop's style only when one is first drawn. Those arrows are
// picture files, and reading them loads every picture plug-in the toolkit
// has: a menu bar asks for them when it is made, before the window shows,
// and in a window of fixed size that fits its menus they are never drawn.
class WorkbenchStyle : public QProxyStyle {
public:
    WorkbenchStyle(QStyle* base, int percent);

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr, const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget = nullptr) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

    // The desktop's style under style, when that is a proxy, else style.
    static const QStyle& Base(const QStyle& style);

private:
    int percent;
};
