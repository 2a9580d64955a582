#include "shell/canvas/CanvasControls.h"

#include "shell/common/ShellTexts.h"
#include "statements/CanvasDesign.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QWidget>
#include <algorithm>

namespace {
constexpr int Margin = 2;
// At the canvas's designed width; a zoomed canvas widens it in proportion.
constexpr int SpeedWidth = 170;

void Tooltipped(QWidget& widget)
{
    widget.setBackgroundRole(QPalette::ToolTipBase);
    widget.setForegroundRole(QPalette::ToolTipText);
    widget.setAutoFillBackground(true);
}
}

CanvasControls::CanvasControls(QWidget& view)
    : QObject(&view), view(view), strip(new QLabel(&view)), speedBox(new QWidget(&view)),
      speedLabel(new QLabel(speedBox)), speed(new QSlider(Qt::Horizontal, speedBox)),
      timeline(new QSlider(Qt::Horizontal, &view))
{
    strip->setObjectName(QStringLiteral("Strip"));
    strip->setAccessibleName(ShellTexts::StripName);
    strip->setTextFormat(Qt::PlainText);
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
    speed->setRange(0, int(Speeds.size()) - 1);
    speed->setPageStep(1);
    speed->setFocusPolicy(Qt::NoFocus);
    connect(speed, &QSlider::valueChanged, this, [this] {
        ShowSpeedLabel();
        emit SpeedChosen(Speed());
    });
    SetSpeed(10);
    speedBox->hide();

    timeline->setObjectName(QStringLiteral("Timeline"));
    timeline->setAccessibleName(ShellTexts::TimelineName);
    timeline->setFocusPolicy(Qt::NoFocus);
    timeline->setRange(0, 0);
    Tooltipped(*timeline);
    connect(timeline, &QSlider::valueChanged, this, &CanvasControls::StepChosen);
    timeline->hide();
    Place();
}

void CanvasControls::Place()
{
    const int rowHeight = TopRowHeight();
    const bool withSpeed = !speedBox->isHidden();
    const int speedWidth = SpeedWidth * view.width() / CanvasDesign::PixelWidth;
    const int stripWidth = view.width() - (withSpeed ? speedWidth : 0);
    strip->setGeometry(0, 0, std::max(0, stripWidth), rowHeight);
    speedBox->setGeometry(view.width() - speedWidth, 0, speedWidth, rowHeight);
    const int footHeight = timeline->sizeHint().height();
    timeline->setGeometry(0, view.height() - footHeight, view.width(), footHeight);
}

int CanvasControls::TopRowHeight() const
{
    return std::max(strip->fontMetrics().height() + 2 * Margin, speed->sizeHint().height());
}

void CanvasControls::ShowStrip(int line, QStringView text)
{
    Place();
    ShowMessage(ShellTexts::StripText(line, text));
}

void CanvasControls::ShowMessage(const QString& whole)
{
    Place();
    strip->setText(strip->fontMetrics().elidedText(whole, Qt::ElideRight, strip->width() - 2 * Margin));
    strip->show();
    strip->raise();
}

void CanvasControls::HideStrip()
{
    strip->hide();
}

QString CanvasControls::Strip() const
{
    return strip->isHidden() ? QString() : strip->text();
}

void CanvasControls::ShowSpeed(bool on)
{
    speedBox->setVisible(on);
    Place();
    if (on)
        speedBox->raise();
}

void CanvasControls::SetSpeed(int stepsPerSecond)
{
    // The nearest stop; "at once" only when asked for.
    int best = int(Speeds.size()) - 1;
    if (stepsPerSecond != 0) {
        best = 0;
        for (int i = 0; i + 1 < int(Speeds.size()); ++i)
            if (std::abs(Speeds[size_t(i)] - stepsPerSecond) < std::abs(Speeds[size_t(best)] - stepsPerSecond))
                best = i;
    }
    speed->setValue(best);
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

void CanvasControls::SetStep(int step)
{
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
