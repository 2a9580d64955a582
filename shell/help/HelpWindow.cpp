/*
 * Shows the parsed guide as a contents list beside a text browser, and keeps the two in step. Load
 * must run first: it fills the list, the page, the anchors and the programs from the same
 * sections, so that row numbers and Try it numbers agree. Clicks in the list, links in the page
 * and ShowAnchor all pass through GoTo. The remaining code sizes and places the window: by the
 * zoom, within the screen once its frame is known, and aside from another window and back.
 */
#include "shell/help/HelpWindow.h"

#include "shell/common/Accessibility.h"
#include "shell/help/HelpPage.h"
#include "shell/common/ShellTexts.h"
#include "shell/common/ZoomValue.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace {
// The outer layout at 100 %; FollowZoom multiplies both this and ContentsWidth by the percentage.
constexpr QSize WindowSize(760, 560);
constexpr int ContentsWidth = 210;

// The block where anchor stands, or an invalid one.
QTextBlock BlockOf(const QTextDocument& document, const QString& anchor)
{
    // An anchor's name sits in the character format of a fragment, not in the block, so the
    // fragments are searched in page order and the first match wins.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().anchorNames().contains(anchor))
                return block;
    return {};
}
}

HelpWindow::HelpWindow(const ZoomValue& zoom, QWidget* parent)
    : QWidget(parent, Qt::Window), zoom(zoom), contents(new QListWidget), browser(new QTextBrowser)
{
    Accessibility::GiveRole<HelpWindow, QAccessible::Window>();
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(ShellTexts::HelpTitle);
    resize(WindowSize);
    contents->setObjectName(QStringLiteral("HelpContents"));
    browser->setObjectName(QStringLiteral("HelpBrowser"));
    // Every link is followed here: one within the page, or Try it.
    browser->setOpenLinks(false);
    browser->setOpenExternalLinks(false);
    contents->setWordWrap(true);
    contents->setTextElideMode(Qt::ElideNone);
    contents->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    splitter = new QSplitter;
    splitter->addWidget(contents);
    splitter->addWidget(browser);
    // Only the browser stretches, so widening the window gives the new room to the guide and not
    // to the contents.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({ContentsWidth, WindowSize.width() - ContentsWidth});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(splitter, 1);
    createFindBar();
    layout->addWidget(findBar);
    // Activation serves the keyboard and a click serves the mouse. Where the platform's style
    // activates on a click, both fire and the second GoTo ends in the same place.
    connect(contents, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { GoTo(item->data(Qt::UserRole).toString()); });
    connect(contents, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { GoTo(item->data(Qt::UserRole).toString()); });
    // A link between sections is followed inside the page.
    connect(browser, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        // For "try:2" the path is "2", which picks the third program. A path that is no number, or
        // one outside the list, does nothing.
        if (url.scheme() == HelpPage::TryScheme) {
            bool number = false;
            const qsizetype n = url.path().toLongLong(&number);
            if (number && n >= 0 && n < programs.size())
                emit TryIt(programs[n]);
        } else if (url.hasFragment()) {
            GoTo(url.fragment());
        }
    });
    Accessibility::Name(*this);
    connect(&zoom, &ZoomValue::Changed, this, &HelpWindow::FollowZoom);
    // At 100 % the size set above already holds, so the window is not created and placed early.
    if (zoom.Percent() != 100)
        FollowZoom();
}

void HelpWindow::createFindBar()
{
    findBar = new QWidget;
    findBar->setObjectName(QStringLiteral("HelpFindBar"));
    findField = new QLineEdit;
    findField->setObjectName(QStringLiteral("HelpFind"));
    findField->setPlaceholderText(ShellTexts::HelpFindHint);
    findReport = new QLabel;
    findReport->setObjectName(QStringLiteral("HelpFindReport"));
    auto* label = new QLabel(ShellTexts::HelpFindLabel);
    label->setBuddy(findField);
    auto* layout = new QHBoxLayout(findBar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label);
    layout->addWidget(findField, 1);
    layout->addWidget(findReport);
    findBar->hide();
    connect(findField, &QLineEdit::returnPressed, this, &HelpWindow::FindNext);
    auto* find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, this, &HelpWindow::OpenFind);
    auto* again = new QShortcut(QKeySequence(Qt::Key_F3), this);
    connect(again, &QShortcut::activated, this, &HelpWindow::FindNext);
    // Bound to the field alone, so Escape closes the bar only while the field has the focus;
    // elsewhere the key reaches keyPressEvent and closes the window.
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), findField);
    close->setContext(Qt::WidgetShortcut);
    connect(close, &QShortcut::activated, this, [this] {
        findBar->hide();
        browser->setFocus();
    });
}

void HelpWindow::Load(const QList<HelpSection>& sections)
{
    // anchors and contents are filled side by side: entry n of one belongs to row n of the other,
    // and GoTo relies on it.
    anchors.clear();
    contents->clear();
    for (const HelpSection& section : sections) {
        anchors.append(section.anchor);
        const QString title = section.heading.isEmpty() ? HelpPage::ContentsHeading
                              : section.keyword          ? QStringLiteral("    ") + section.heading
                                                         : section.heading;
        auto* item = new QListWidgetItem(title, contents);
        item->setData(Qt::UserRole, section.anchor);
    }
    browser->setHtml(HelpPage::Html(sections));
    // Taken from the same sections as the page, so that number n in a Try it link finds program n
    // here.
    programs = HelpPage::Programs(sections);
}

// Escape closes the window; in the find field it closes only the bar.
void HelpWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool HelpWindow::HasAnchor(const QString& anchor) const
{
    return anchors.contains(anchor);
}

void HelpWindow::ShowAnchor(const QString& anchor)
{
    GoTo(HasAnchor(anchor) ? anchor : HelpSections::ContentsAnchor);
    show();
    raise();
    activateWindow();
}

// The heading comes to the top of the view, with the caret on it, and the
// contents follow.
void HelpWindow::GoTo(const QString& anchor)
{
    // Recorded even when the page has no such anchor.
    shownAnchor = anchor;
    // The caret moves as well as the view because FindNext searches from the caret. Setting it
    // only makes the heading visible, so the scroll to the top comes afterwards.
    const QTextBlock block = BlockOf(*browser->document(), anchor);
    if (block.isValid())
        browser->setTextCursor(QTextCursor(block));
    browser->scrollToAnchor(anchor);
    // A link may lead to a place that is no section of its own; the contents then keep their
    // current row.
    const qsizetype row = anchors.indexOf(anchor);
    if (row >= 0) {
        const QSignalBlocker quiet(contents);
        contents->setCurrentRow(int(row));
    }
}

void HelpWindow::CentreOver(const QWidget& window)
{
    PlaceOver(window.frameGeometry().center(), window.screen());
}

void HelpWindow::PlaceOver(QPoint centre, const QScreen* screen)
{
    // Before the native window exists the margins count as zero, so the place is worked out
    // without a frame.
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    QRect place(QPoint(), size().grownBy(frame));
    place.moveCenter(centre);
    if (screen) {
        const QRect free = screen->availableGeometry();
        // right() is the last pixel inside, hence the + 1: on a screen from 0 to 1919 a window 800
        // wide may start at 1120 at most. The max keeps the upper bound from falling below the
        // lower one, which std::clamp requires; a window too large for the screen starts at its
        // left or top edge.
        place.moveLeft(std::clamp(place.left(), free.left(), std::max(free.left(), free.right() + 1 - place.width())));
        place.moveTop(std::clamp(place.top(), free.top(), std::max(free.top(), free.bottom() + 1 - place.height())));
    }
    move(place.topLeft());
}

void HelpWindow::FollowZoom()
{
    const int percent = zoom.Percent();
    const QScreen* screen = this->screen();
    // Taken before the resize, which would move the middle.
    const QPoint centre = frameGeometry().center();
    // Always worked out from the designed size, so repeated changes do not add up rounding and a
    // size set by hand is dropped. 150 % gives 1140 by 840.
    QSize wanted(WindowSize.width() * percent / 100, WindowSize.height() * percent / 100);
    if (screen) {
        // The frame's own part, as the platform tells it once the window
        // is made (before it first shows, too).
        if (!windowHandle())
            create();
        const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
        wanted = wanted.boundedTo(screen->availableGeometry().size().shrunkBy(frame));
    }
    // At 150 % this is 315, which leaves 825 of 1140 for the guide; the max covers a screen
    // narrower than the contents.
    const int contents = ContentsWidth * percent / 100;
    resize(wanted);
    splitter->setSizes({contents, std::max(0, wanted.width() - contents)});
    PlaceOver(centre, screen);
}

void HelpWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Put off to the event loop, since the frame may not be there yet during the show event. With
    // this as the receiver, the call is dropped if the window is destroyed first.
    QTimer::singleShot(0, this, &HelpWindow::FitScreen);
}

void HelpWindow::FitScreen()
{
    // The window may have been closed or minimised between the timer's start and this call.
    const QScreen* screen = this->screen();
    if (!screen || isMinimized() || !isVisible())
        return;
    const QRect free = screen->availableGeometry();
    if (free.contains(frameGeometry()))
        return;
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QSize fits = size().boundedTo(free.size().shrunkBy(frame));
    if (fits != size()) {
        resize(fits);
        // The contents keep their present width unless that is more than half of the reduced
        // window.
        const int contents = std::min(splitter->sizes().value(0), fits.width() / 2);
        splitter->setSizes({contents, std::max(0, fits.width() - contents)});
    }
    PlaceOver(frameGeometry().center(), screen);
}

// The largest part of the screen's free area beside the window (left,
// right, above or below it) that holds this window's smallest size takes
// it, as large as the part allows up to its own size.
void HelpWindow::StepAside(const QWidget& window)
{
    if (!isVisible() || isMinimized())
        return;
    // Only the first place is kept: a second step aside before ComeBack must not replace it with
    // the place beside the window.
    if (!aside)
        aside = geometry();
    const QScreen* screen = window.screen();
    // Without a screen the free area is empty, no part can hold the window, and it is minimised.
    const QRect free = screen ? screen->availableGeometry() : QRect();
    const QRect main = window.frameGeometry();
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    // With the main window at 600 to 1399 across a screen 1920 wide, the left part is 600 wide and
    // the right one 520. Where the main window reaches an edge, that part is empty or negative and
    // fails the size test.
    const QRect parts[] = {
        QRect(QPoint(free.left(), free.top()), QPoint(main.left() - 1, free.bottom())),
        QRect(QPoint(main.right() + 1, free.top()), QPoint(free.right(), free.bottom())),
        QRect(QPoint(free.left(), free.top()), QPoint(free.right(), main.top() - 1)),
        QRect(QPoint(free.left(), main.bottom() + 1), QPoint(free.right(), free.bottom())),
    };
    // The frame is included, as the parts are measured against whole windows.
    const QSize least = minimumSizeHint().expandedTo(minimumSize()).grownBy(frame);
    std::optional<QRect> best;
    for (const QRect& part : parts)
        if (part.width() >= least.width() && part.height() >= least.height()
            && (!best || qint64(part.width()) * part.height() > qint64(best->width()) * best->height()))
            best = part;
    if (!best) {
        showMinimized();
        return;
    }
    // The size without the frame, which is what resize takes; it is never larger than the present
    // size.
    const QSize inner = size().boundedTo(best->size().shrunkBy(frame));
    resize(inner);
    QRect place(QPoint(), inner.grownBy(frame));
    place.moveCenter(best->center());
    move(place.topLeft());
}

void HelpWindow::ComeBack()
{
    if (!aside)
        return;
    // Emptied as it is read, so SteppedAside turns false and a second ComeBack does nothing.
    const QRect was = *std::exchange(aside, std::nullopt);
    // Restored from minimised first, so that the geometry set next is that of the normal window.
    if (isMinimized())
        showNormal();
    setGeometry(was);
}

void HelpWindow::OpenFind()
{
    findBar->show();
    findField->setFocus();
    // The old text is selected, so typing replaces it.
    findField->selectAll();
}

void HelpWindow::FindNext()
{
    // Works with the bar hidden too: F3 then repeats the field's last text from the caret. An
    // empty field just clears the report.
    const QString text = findField->text();
    findReport->clear();
    if (text.isEmpty())
        return;
    if (browser->find(text))
        return;
    // Once more from the top, then say that it is not there.
    const QTextCursor kept = browser->textCursor();
    // The search from the top may land on the same match again when it is the only one. If nothing
    // is found, the caret goes back to where it was.
    browser->moveCursor(QTextCursor::Start);
    if (!browser->find(text)) {
        browser->setTextCursor(kept);
        findReport->setText(ShellTexts::HelpNotFound);
    }
}

QString HelpWindow::FindReport() const
{
    return findReport->text();
}
