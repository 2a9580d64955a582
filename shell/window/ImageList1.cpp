/*
 * Looks up a toolbar picture by number in one table that pairs a theme icon name with a function
 * drawing a substitute. Picture draws the substitute first and hands it to ThemePicture, which
 * prefers the theme's icon if there is one. The drawing functions work in a square 18 units wide
 * and set their own pens and brushes; OwnPicture alone deals with zoom and screen ratio, by sizing
 * the pixmap and scaling the painter. Numbers outside the table give a null icon.
 */
#include "shell/window/ImageList1.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <array>

namespace {
using Drawing = void (*)(QPainter&);

const QColor Outline(64, 64, 64);

// Outlines sit on half units because a pen one unit wide is centred on its path: at 4.5 it covers
// 4 to 5, a whole pixel at 100 % and ratio 1. The front is drawn second, to cover the back.
void DrawFolder(QPainter& p)
{
    p.setPen(QColor(150, 110, 20));
    p.setBrush(QColor(240, 200, 80));
    p.drawPolygon(QPolygonF({{1.5, 4.5}, {6.5, 4.5}, {8.5, 6.5}, {15.5, 6.5}, {15.5, 15.5}, {1.5, 15.5}}));
    p.setBrush(QColor(250, 225, 120));
    p.drawPolygon(QPolygonF({{3.5, 8.5}, {17.5, 8.5}, {15.5, 15.5}, {1.5, 15.5}}));
}

void DrawDisk(QPainter& p)
{
    p.setPen(QColor(20, 40, 110));
    p.setBrush(QColor(50, 90, 180));
    p.drawRoundedRect(QRectF(1.5, 1.5, 15, 15), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4, 2, 10, 6));
    p.setBrush(QColor(200, 200, 210));
    p.drawRect(QRectF(5, 11, 8, 5));
    p.setBrush(QColor(50, 90, 180));
    p.drawRect(QRectF(10, 12, 2, 3));
}

void DrawRun(QPainter& p)
{
    p.setPen(QColor(10, 110, 40));
    p.setBrush(QColor(40, 170, 70));
    p.drawPolygon(QPolygonF({{4.5, 2.5}, {15.5, 9}, {4.5, 15.5}}));
}

void DrawStop(QPainter& p)
{
    p.setPen(QColor(130, 20, 20));
    p.setBrush(QColor(210, 50, 50));
    p.drawRoundedRect(QRectF(3.5, 3.5, 11, 11), 1.5, 1.5);
}

// A white sign on a blue disc. The signs are drawn, not typeset: a bold
// font would be loaded for two letters before the window could show.
void DrawDisc(QPainter& p)
{
    p.setPen(QColor(20, 50, 130));
    p.setBrush(QColor(50, 100, 200));
    p.drawEllipse(QRectF(1.5, 1.5, 15, 15));
    // Left set on return: the callers draw their signs with no outline and a white fill.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
}

void DrawAbout(QPainter& p)
{
    DrawDisc(p);
    p.drawEllipse(QRectF(8, 4, 2, 2));
    p.drawRect(QRectF(8, 7.5, 2, 6.5));
}

void DrawHelp(QPainter& p)
{
    DrawDisc(p);
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath hook;
    hook.moveTo(6.5, 7);
    // From the left of the circle, 270 degrees clockwise over the top and round to its bottom at
    // (9, 9); the stem then runs down to 11, one unit above the dot.
    hook.arcTo(QRectF(6.5, 4, 5, 5), 180, -270);
    hook.lineTo(9, 11);
    p.drawPath(hook);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(8, 12, 2, 2));
}

void DrawExit(QPainter& p)
{
    p.setPen(Outline);
    p.setBrush(QColor(150, 100, 60));
    p.drawRect(QRectF(2.5, 1.5, 8, 15));
    p.setPen(QPen(QColor(30, 130, 50), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(7, 9), QPointF(16, 9));
    p.drawPolyline(QPolygonF({{13, 6}, {16, 9}, {13, 12}}));
}

void DrawPage(QPainter& p, QRectF page)
{
    const double fold = 4;
    p.setPen(Outline);
    p.setBrush(Qt::white);
    // The top right corner is cut off by fold: for DrawNew's page the right edge is 3.5 + 11 =
    // 14.5, so the cut runs from (10.5, 1.5) to (14.5, 5.5).
    p.drawPolygon(QPolygonF({page.topLeft(), page.topRight() - QPointF(fold, 0),
                             page.topRight() + QPointF(0, fold), page.bottomRight(), page.bottomLeft()}));
    p.drawPolyline(QPolygonF({page.topRight() - QPointF(fold, 0), page.topRight() + QPointF(-fold, fold),
                              page.topRight() + QPointF(0, fold)}));
}

void DrawNew(QPainter& p) { DrawPage(p, QRectF(3.5, 1.5, 11, 15)); }

void DrawCopy(QPainter& p)
{
    DrawPage(p, QRectF(1.5, 1.5, 9, 11));
    // Drawn second, so it hides the part of the first page it overlaps.
    DrawPage(p, QRectF(7.5, 5.5, 9, 11));
}

void DrawCut(QPainter& p)
{
    p.setPen(QPen(QColor(120, 120, 130), 1.5));
    p.drawLine(QPointF(5, 1.5), QPointF(11.5, 12));
    p.drawLine(QPointF(13, 1.5), QPointF(6.5, 12));
    p.setPen(QPen(QColor(180, 30, 30), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(2.5, 11.5, 5, 5));
    p.drawEllipse(QRectF(10.5, 11.5, 5, 5));
}

void DrawPaste(QPainter& p)
{
    p.setPen(QColor(100, 70, 30));
    p.setBrush(QColor(190, 140, 70));
    p.drawRoundedRect(QRectF(2.5, 2.5, 13, 14), 1.5, 1.5);
    p.setPen(Outline);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 5.5, 9, 9));
    p.setBrush(QColor(160, 160, 170));
    p.drawRoundedRect(QRectF(6.5, 1.5, 5, 3), 1, 1);
}

void DrawFind(QPainter& p)
{
    p.setPen(QPen(QColor(90, 60, 30), 3, Qt::SolidLine, Qt::RoundCap));
    // The handle goes first so that the lens covers its inner end.
    p.drawLine(QPointF(11, 11), QPointF(16, 16));
    p.setPen(QPen(Outline, 1.5));
    p.setBrush(QColor(200, 230, 250));
    p.drawEllipse(QRectF(1.5, 1.5, 10, 10));
}

struct Picture {
    const char* themeName;
    Drawing draw;
};

// In ImageList1's order; the numbers are the toolbar table's.
const std::array<Picture, ImageList1::Count> Pictures{{
    {"document-open", DrawFolder},
    {"document-save", DrawDisk},
    {"media-playback-start", DrawRun},
    {"media-playback-stop", DrawStop},
    {"help-about", DrawAbout},
    {"application-exit", DrawExit},
    {"document-new", DrawNew},
    {"help-contents", DrawHelp},
    {"edit-cut", DrawCut},
    {"edit-copy", DrawCopy},
    {"edit-paste", DrawPaste},
    {"edit-find", DrawFind},
}};

bool InList(int number)
{
    // Guards the subtraction of 1 before the table is indexed: 12 reads entry 11, while 0 and 13
    // are refused.
    return number >= 1 && number <= ImageList1::Count;
}
}

QIcon ImageList1::OwnPicture(int number, int percent)
{
    if (!InList(number))
        return QIcon();
    // At the screen's resolution: the painter scales to the pixmap's ratio.
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    // The size is rounded to whole pixels after the percent and again after the ratio: 18 at 125 %
    // is 22.5, so 23, and then 46 at ratio 2.
    QPixmap pixmap(PictureSize * percent / 100 * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    if (percent != 100)
        painter.scale(percent / 100.0, percent / 100.0);
    Pictures[size_t(number - 1)].draw(painter);
    // Painting ends before the icon is made from the pixmap.
    painter.end();
    return QIcon(pixmap);
}

QIcon ImageList1::Picture(int number)
{
    return ThemePicture(number, OwnPicture(number));
}

QIcon ImageList1::ThemePicture(int number, const QIcon& own)
{
    if (!InList(number))
        return QIcon();
    return QIcon::fromTheme(QString::fromLatin1(Pictures[size_t(number - 1)].themeName), own);
}
