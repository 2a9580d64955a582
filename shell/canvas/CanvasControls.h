#pragma once

#include <QObject>
#include <QString>
#include <QStringView>
#include <array>

class QLabel;
class QSlider;
class QWidget;

// The canvas's own controls over the drawing, never part of it: the strip
// naming the line a watched run carries out (or the step the timeline
// shows), the watched run's speed, and the timeline of the run's steps at
// the canvas's foot. They are children of the canvas view, so they are on
// the screen only; a saved, copied or printed drawing is the picture alone.
class CanvasControls : public QObject {
    Q_OBJECT
public:
    // The speeds the slider offers, slowest first, in steps a second; the
    // last stop is "at once" (0).
    static constexpr std::array<int, 8> Speeds{1, 2, 5, 10, 20, 50, 100, 0};

    explicit CanvasControls(QWidget& view);

    // "line 12 · DrawEllipse(3000,2000,600);", cut to the canvas's width.
    void ShowStrip(int line, QStringView text);
    // Words of the workbench's own in the strip's place.
    void ShowMessage(const QString& text);
    void HideStrip();
    QString Strip() const;   // empty while hidden

    void ShowSpeed(bool on);
    // Puts the slider at the stop nearest stepsPerSecond (0: at once).
    void SetSpeed(int stepsPerSecond);
    int Speed() const;
    // One stop faster (+1) or slower (-1), as Up and Down do.
    void NudgeSpeed(int by);
    QSlider* SpeedSlider() const { return speed; }

    // The timeline: steps 0 (nothing yet) to steps; shown or hidden.
    void SetSteps(int steps);
    void ShowTimeline(bool on);
    bool TimelineShown() const;
    void SetStep(int step);
    int Step() const;
    int Steps() const;
    QSlider* Timeline() const { return timeline; }

    // The view's height taken by the controls' top row while it shows.
    int TopRowHeight() const;
    // Places the controls by the view's size: strip and speed along the
    // top, the timeline along the foot.
    void Place();

signals:
    void SpeedChosen(int stepsPerSecond);
    void StepChosen(int step);

private:
    void ShowSpeedLabel();

    QWidget& view;
    QLabel* strip;
    QWidget* speedBox;
    QLabel* speedLabel;
    QSlider* speed;
    QSlider* timeline;
};
