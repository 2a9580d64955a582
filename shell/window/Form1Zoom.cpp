// The window's view size: every place and size from the layout at the
// zoom, the fonts and icons grown with it, the canvas drawn finer, the
// help window grown as well.
#include "shell/window/Form1.h"

#include "shell/canvas/CanvasView.h"
#include "shell/help/HelpPresenter.h"
#include "shell/preview/LivePreview.h"
#include "shell/common/ClientLayout.h"
#include "shell/window/ImageList1.h"
#include "shell/common/ShellTexts.h"
#include "shell/window/Zoom.h"

#include <QActionGroup>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QToolBar>

namespace {
// The size items, in step with Zoom::Percents.
constexpr std::array<MenuItem, Zoom::Percents.size()> SizeItems{
    MenuItem::mnuZoom100, MenuItem::mnuZoom125, MenuItem::mnuZoom150,
    MenuItem::mnuZoom200, MenuItem::mnuZoom250, MenuItem::mnuZoom300,
};

QString CaptionOf(MenuItem item)
{
    for (const MenuItemRow& row : CommandTables::ToolsItems)
        if (row.command == item)
            return QString::fromLatin1(row.caption);
    return QString();
}
}

void Form1::createZoomItems(QMenu& menu)
{
    connect(&menu, &QMenu::aboutToShow, this, &Form1::ShowZoomItems);
    auto* sizes = new QActionGroup(&menu);
    for (size_t i = 0; i < SizeItems.size(); ++i) {
        QAction* item = Item(SizeItems[i]);
        sizes->addAction(item);
        item->setCheckable(true);
        item->setChecked(Zoom::Percents[i] == zoom.Percent());
    }
}

// The zoom's keys act during a run as well: they change the view, never
// the program. A key is matched as the shortcut map matches it, with the
// Shift that typing "+" takes, or without it.
bool Form1::ZoomKey(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    const QKeySequence typed(QKeyCombination(modifiers, Qt::Key(key.key())));
    const QKeySequence unshifted(QKeyCombination(modifiers & ~Qt::ShiftModifier, Qt::Key(key.key())));
    for (const WindowKeyRow& row : CommandTables::WindowKeys) {
        const QKeySequence bound(QString::fromLatin1(row.key));
        if (bound != typed && bound != unshifted)
            continue;
        switch (row.command) {
        case MenuItem::mnuZoomIn: SetZoom(Zoom::Larger(zoom.Percent())); return true;
        case MenuItem::mnuZoomOut: SetZoom(Zoom::Smaller(zoom.Percent())); return true;
        case MenuItem::mnuZoom100: ZoomTo(row.command); return true;
        default: break;
        }
    }
    return false;
}

void Form1::ZoomTo(MenuItem item)
{
    for (size_t i = 0; i < SizeItems.size(); ++i)
        if (SizeItems[i] == item)
            SetZoom(Zoom::Percents[i]);
}

void Form1::SetZoom(int asked)
{
    int percent = asked;
    if (const QScreen* screen = this->screen())
        percent = Zoom::Fitting(asked, frameGeometry().size(), zoom.Percent(), screen->availableGeometry().size());
    zoom.Set(percent);
    ShowZoomItems();
}

// The window's own parts follow the zoom first (their connection is the
// first made), then the rest that follows it.
void Form1::FollowZoom(int percent)
{
    if (!applicationZoom)
        applicationZoom = std::make_unique<ApplicationZoom>();
    applicationZoom->Apply(percent);
    SetEditorFont();
    PlaceControls();
    ZoomIcons();
    placeWindow();
}

// Every place and size from the layout at the zoom, as the window was
// built; the rule follows the client's width.
void Form1::PlaceControls()
{
    using namespace ClientLayout;
    client->setFixedSize(Pixels(Width, zoom.Percent()), Pixels(Height, zoom.Percent()));
    PlaceToolbar();
    SetLineEnds();
    text1->setGeometry(PixelRect(EditorLeft, EditorTop, EditorWidth, EditorHeight, zoom.Percent()));
    PlaceCanvas();
    preview->Place();
}

void Form1::PlaceToolbar()
{
    toolbar1->setGeometry(0, 0, client->width(), ClientLayout::Pixels(ClientLayout::ToolbarHeight, zoom.Percent()));
    toolbar1->setIconSize(ImageList1::PictureSize * zoom.Percent() / 100);
}

// The canvas takes the editor's place, at the height it was designed with.
void Form1::PlaceCanvas()
{
    pCode->setGeometry(text1->x(), text1->y(), text1->width(), ClientLayout::Pixels(CanvasDesign::Height, zoom.Percent()));
}

void Form1::SetEditorFont()
{
    QFont font(QString::fromLatin1(ClientLayout::EditorFont));
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSizeF(ClientLayout::EditorPoints * zoom.Percent() / 100);
    text1->setFont(font);
    text1->setTabStopDistance(ClientLayout::EditorTabColumns * QFontMetricsF(font).horizontalAdvance(u' '));
}

// Our own pictures are drawn again at the new size, so they stay sharp;
// the theme's come in every size.
void Form1::ZoomIcons()
{
    for (qsizetype i = 0; i < qsizetype(CommandTables::ToolbarButtons.size()); ++i) {
        const ToolbarButtonRow& row = CommandTables::ToolbarButtons[size_t(i)];
        if (row.text)
            buttons[i]->setIcon(ImageList1::ThemePicture(row.picture, ImageList1::OwnPicture(row.picture, zoom.Percent())));
    }
}

// The size in use is checked; a size the screen cannot hold says so and
// cannot be chosen.
void Form1::ShowZoomItems()
{
    const QScreen* screen = this->screen();
    for (size_t i = 0; i < SizeItems.size(); ++i) {
        const int percent = Zoom::Percents[i];
        const bool fits = !screen
                          || Zoom::Fitting(percent, frameGeometry().size(), zoom.Percent(),
                                           screen->availableGeometry().size()) == percent;
        QAction* item = Item(SizeItems[i]);
        const QString caption = CaptionOf(SizeItems[i]);
        item->setText(ShellTexts::WithKey(fits ? caption : ShellTexts::TooLargeForScreen(caption),
                                          CommandTables::ShownKeyOf(SizeItems[i])));
        item->setEnabled(fits);
        item->setChecked(percent == zoom.Percent());
    }
}
