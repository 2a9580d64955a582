/*
 * Builds and places the small widgets that float over the canvas: a strip of words, a speed slider
 * with its label, and a timeline slider. Geometry comes from Place, which works everything out
 * afresh from the fonts, the view's size, the paused flag and rowTop, so a change to one of these
 * has to be followed by a call to it. Whether a part shows is asked with isHidden, which answers
 * for the part itself even while the view is off the screen. The sliders report through
 * SpeedChosen and StepChosen, but steps set by the program are kept silent with signal blockers.
 */
#include "shell/canvas/CanvasControls.h"

#include "shell/canvas/StripWords.h"
#include "shell/common/Accessibility.h"
#include "shell/common/ShellTexts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace {
constexpr int Margin = 2;
// The slider's length, in the widths of its font's average character.
constexpr int SliderCharacters = 10;

// Palette roles, not fixed colours, so the parts follow a change of theme. Without the filled
// background the drawing would show through the words.
void Tooltipped(QWidget& widget)
{
    widget.setBackgroundRole(QPalette::ToolTipBase);
    widget.setForegroundRole(QPalette::ToolTipText);
    widget.setAutoFillBackground(true);
}
}

// Qt deletes the parts with their parents. Members are initialised in the order the header
// declares them, so speedBox must stay declared before the label and the slider that take it as
// parent.
CanvasControls::CanvasControls(QWidget& view)
    : QObject(&view), view(view), strip(new QLabel(&view)), speedBox(new QWidget(&view)),
      speedLabel(new QLabel(speedBox)), speed(new QSlider(Qt::Horizontal, speedBox)),
      timeline(new QSlider(Qt::Horizontal, &view))
{
    strip->setObjectName(QStringLiteral("Strip"));
    strip->setAccessibleName(ShellTexts::StripName);
    strip->setTextFormat(Qt::PlainText);
    strip->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    strip->setMargin(Margin);
    strip->setAttribute(Qt::WA_TransparentForMouseEvents);
    Tooltipped(*strip);
    strip->hide();

    speedBox->setObjectName(QStringLiteral("SpeedBox"));
    Tooltipped(*speedBox);
    auto* row = new QHBoxLayout(speedBox);
    row->setContentsMargins(Margin, 0, Margin, 0);
    row->addWidget(speedLabel);
    row->addWidget(speed, 1);
    speed->setObjectName(QStringLiteral("Speed"));
    speed->setAccessibleName(ShellTexts::SpeedName);
    // The slider's value is an index into Speeds, not a speed: value 3 stands for 10 steps a
    // second, and the last value, 7, for at once.
    speed->setRange(0, int(Speeds.size()) - 1);
    speed->setPageStep(1);
    speed->setFocusPolicy(Qt::NoFocus);
    // This runs for SetSpeed and NudgeSpeed as well as for the mouse. A speed of 0 leaves
    // pacedSpeed alone, so the last speed that waits is remembered.
    connect(speed, &QSlider::valueChanged, this, [this] {
        ShowSpeedLabel();
        if (Speed() != 0)
            pacedSpeed = Speed();
        emit SpeedChosen(Speed());
    });
    SetSpeed(FirstSpeed);
    speedBox->hide();

    timeline->setObjectName(QStringLiteral("Timeline"));
    timeline->setAccessibleName(ShellTexts::TimelineName);
    // The keys after a run bring it to the keyboard, where a reader hears
    // its steps.
    timeline->setFocusPolicy(Qt::ClickFocus);
    timeline->setRange(0, 0);
    Tooltipped(*timeline);
    connect(timeline, &QSlider::valueChanged, this, &CanvasControls::StepChosen);
    timeline->hide();
    // A new font (the zoom's, the desktop's) sizes them again.
    for (QWidget* part : {static_cast<QWidget*>(strip), static_cast<QWidget*>(speedLabel)})
        part->installEventFilter(this);
    Place();
}

bool CanvasControls::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees the event before the watched label has handled it, so measuring now could
    // use the old font. The queued call places the parts once control is back in the event loop.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        QMetaObject::invokeMethod(this, &CanvasControls::Place, Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}

// The speed's words at their widest, and a slider of some characters.
int CanvasControls::SpeedWordsWidth() const
{
    const QFontMetrics metrics = speedLabel->fontMetrics();
    int words = 0;
    // Every speed on offer is measured, not just the one shown, so the box keeps its width while
    // the slider moves.
    for (const int s : Speeds)
        words = std::max(words, metrics.horizontalAdvance(ShellTexts::SpeedText(s)));
    return words + 2 * speedLabel->margin() + 2;
}

int CanvasControls::SpeedWidth() const
{
    const QFontMetrics metrics = speedLabel->fontMetrics();
    const int words = SpeedWordsWidth();
    // A layout's spacing is negative when the style decides the gap for each pair of widgets. The
    // style is then asked for the gap between a label and a slider, and as that may be negative
    // too, it is held at 0 or more below.
    const int spacing = speedBox->layout()->spacing() >= 0 ? speedBox->layout()->spacing()
                                                           : speedBox->style()->layoutSpacing(QSizePolicy::Label, QSizePolicy::Slider, Qt::Horizontal);
    const int slider = std::max(speed->minimumSizeHint().width(), SliderCharacters * metrics.averageCharWidth());
    return 2 * Margin + words + std::max(0, spacing) + slider;
}

QRect CanvasControls::RowAt(int top) const
{
    return QRect(0, top, view.width(), RowHeight());
}

// A paused run's strip takes a second line, for the keys that go on.
int CanvasControls::RowHeight() const
{
    return StripHeight() + (Stacked() ? TopRowHeight() : 0);
}

int CanvasControls::StripHeight() const
{
    return TopRowHeight() + (paused ? strip->fontMetrics().lineSpacing() : 0);
}

// Where the speed would leave the strip less than half the width (a large
// desktop font), it goes under the strip instead of beside it.
bool CanvasControls::Stacked() const
{
    // In a view 400 wide, a speed box of 200 stays beside the strip and one of 201 goes under it.
    return !speedBox->isHidden() && SpeedWidth() > view.width() / 2;
}

// The order is the order of preference for PlaceRowClearOf. With a view 100 high, rows of 30 and
// no timeline, the foot is 70 and the tops are 0, 70, 30 and 60; the last overlaps the foot row. A
// view with no room for a foot row gives only 0.
QList<int> CanvasControls::RowTops() const
{
    const int height = RowHeight();
    const int foot = view.height() - (TimelineShown() ? timeline->height() : 0) - height;
    QList<int> tops{0};
    if (foot > 0)
        tops.append(foot);
    for (int top = height; top < foot; top += height)
        tops.append(top);
    return tops;
}

void CanvasControls::SetRowTop(int top)
{
    if (top == rowTop)
        return;
    rowTop = top;
    Place();
}

QRect CanvasControls::StripRect() const
{
    return strip->isHidden() ? QRect() : strip->geometry();
}

QRect CanvasControls::SpeedRect() const
{
    return speedBox->isHidden() ? QRect() : speedBox->geometry();
}

void CanvasControls::Place()
{
    const int rowHeight = RowHeight();
    const bool withSpeed = !speedBox->isHidden();
    const bool stacked = Stacked();
    const int speedWidth = std::min(SpeedWidth(), view.width());
    const int stripWidth = view.width() - (withSpeed && !stacked ? speedWidth : 0);
    const int footHeight = timeline->sizeHint().height();
    // A view that has shrunk pulls the row back inside, so rowTop can end up smaller than
    // SetRowTop was given. The inner max keeps the upper bound from falling below 0, which
    // std::clamp does not allow.
    rowTop = std::clamp(rowTop, 0, std::max(0, view.height() - rowHeight));
    // A fixed least width for the label keeps the slider's left end still as the words change
    // length.
    speedLabel->setMinimumWidth(std::min(SpeedWordsWidth(), view.width()));
    strip->setGeometry(0, rowTop, std::max(0, stripWidth), StripHeight());
    speedBox->setGeometry(view.width() - speedWidth, rowTop + (stacked ? StripHeight() : 0), speedWidth, TopRowHeight());
    timeline->setGeometry(0, view.height() - footHeight, view.width(), footHeight);
}

int CanvasControls::TopRowHeight() const
{
    return std::max({strip->fontMetrics().height() + 2 * Margin, speed->sizeHint().height(),
                     speedLabel->sizeHint().height()});
}

// Place comes first because the words are cut to the strip's width, which depends on whether the
// speed box shares the row.
void CanvasControls::ShowStrip(int line, QStringView text)
{
    Place();
    words = StripWords::Of(strip->fontMetrics(), line, text, strip->width() - 2 * Margin);
    ShowWords();
}

void CanvasControls::ShowMessage(const QString& whole)
{
    Place();
    words = whole;
    ShowWords();
}

// Pausing adds a line to the strip, so Place has to make room before the words are set. A hidden
// strip stays hidden, and the flag takes effect when it next shows.
void CanvasControls::SetPaused(bool on)
{
    paused = on;
    Place();
    if (!strip->isHidden())
        ShowWords();
}

void CanvasControls::ShowWords()
{
    const QFontMetrics metrics = strip->fontMetrics();
    const int width = strip->width() - 2 * Margin;
    const QString line = StripWords::Cut(metrics, words, width);
    strip->setText(paused ? StripWords::Cut(metrics, ShellTexts::Paused, width) + u'\n' + line : line);
    strip->show();
    strip->raise();
    Accessibility::WordsChanged(*strip);
}

void CanvasControls::HideStrip()
{
    // Reset ahead of the early return, so a pause is forgotten even if the strip was already
    // hidden.
    paused = false;
    if (strip->isHidden())
        return;
    strip->hide();
    strip->clear();
    Accessibility::WordsChanged(*strip);
}

QString CanvasControls::Strip() const
{
    return strip->isHidden() ? QString() : strip->text();
}

void CanvasControls::ShowSpeed(bool on)
{
    // Shown or hidden before Place, which gives the strip the full width only when the box is
    // hidden.
    speedBox->setVisible(on);
    Place();
    if (on)
        speedBox->raise();
}

bool CanvasControls::SpeedShown() const
{
    return !speedBox->isHidden();
}

void CanvasControls::SetSpeed(int stepsPerSecond)
{
    // The nearest stop; "at once" only when asked for.
    int best = int(Speeds.size()) - 1;
    if (stepsPerSecond != 0) {
        best = 0;
        // The loop leaves out the last stop, at once, whose 0 would otherwise count as near to
        // slow speeds. The comparison is strict, so a tie goes to the slower stop: 35 is 15 away
        // from both 20 and 50, and gives 20.
        for (int i = 0; i + 1 < int(Speeds.size()); ++i)
            if (std::abs(Speeds[size_t(i)] - stepsPerSecond) < std::abs(Speeds[size_t(best)] - stepsPerSecond))
                best = i;
    }
    speed->setValue(best);
    // Needed besides the valueChanged handler, which does not run when the slider is already at
    // that stop.
    ShowSpeedLabel();
}

int CanvasControls::Speed() const
{
    return Speeds[size_t(speed->value())];
}

void CanvasControls::NudgeSpeed(int by)
{
    speed->setValue(std::clamp(speed->value() + by, 0, speed->maximum()));
}

void CanvasControls::ShowSpeedLabel()
{
    speedLabel->setText(ShellTexts::SpeedText(Speed()));
    speed->setAccessibleDescription(speedLabel->text());
}

void CanvasControls::SetSteps(int steps)
{
    // Changing the range or the value would otherwise emit StepChosen, as if someone had moved the
    // slider.
    const QSignalBlocker quiet(timeline);
    timeline->setRange(0, steps);
    timeline->setValue(steps);
}

void CanvasControls::ShowTimeline(bool on)
{
    Place();
    timeline->setVisible(on);
    if (on)
        timeline->raise();
}

bool CanvasControls::TimelineShown() const
{
    return !timeline->isHidden();
}

// The words first, so that the value a reader is told of has them.
void CanvasControls::SetStep(int step, const QString& stepWords)
{
    if (!stepWords.isEmpty())
        timeline->setAccessibleDescription(stepWords);
    // The step is being shown: the slider only follows.
    const QSignalBlocker quiet(timeline);
    timeline->setValue(std::clamp(step, 0, timeline->maximum()));
}

int CanvasControls::Step() const
{
    return timeline->value();
}

int CanvasControls::Steps() const
{
    return timeline->maximum();
}
