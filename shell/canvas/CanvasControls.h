#pragma once

#include <QObject>
#include <QRect>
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
// Their sizes come from their font, so larger desktop fonts and the zoom
// grow them; the strip and the speed share a row, at the top unless the
// view moves it (RowTops) off what a step drew.
class CanvasControls : public QObject {
    Q_OBJECT
public:
    // The speeds the slider offers, slowest first, in steps a second; the
    // last stop is "at once" (0).
    static constexpr std::array<int, 8> Speeds{1, 2, 5, 10, 20, 50, 100, 0};
    static constexpr int FirstSpeed = 10;

    explicit CanvasControls(QWidget& view);

    // "line 12 · DrawEllipse(3000,2000,600);", cut to the strip's width.
    void ShowStrip(int line, QStringView text);
    // Words of the workbench's own in the strip's place.
    void ShowMessage(const QString& text);
    void HideStrip();
    QString Strip() const;   // empty while hidden
    // A paused watched run says so, and how to go on, before the line.
    void SetPaused(bool paused);

    void ShowSpeed(bool on);
    bool SpeedShown() const;
    // Puts the slider at the stop nearest stepsPerSecond (0: at once).
    void SetSpeed(int stepsPerSecond);
    int Speed() const;
    // The last speed chosen that waits, which a watched run starts at when
    // "at once" was chosen last.
    int PacedSpeed() const { return pacedSpeed; }
    // One stop faster (+1) or slower (-1), as Up and Down do.
    void NudgeSpeed(int by);
    QSlider* SpeedSlider() const { return speed; }

    // The timeline: steps 0 (nothing yet) to steps; shown or hidden.
    void SetSteps(int steps);
    void ShowTimeline(bool on);
    bool TimelineShown() const;
    void SetStep(int step, const QString& words = QString());
    int Step() const;
    int Steps() const;
    QSlider* Timeline() const { return timeline; }

    // The view's height taken by the controls' top row while it shows.
    int TopRowHeight() const;
    // The row's place, strip and speed together, with its top at top; the
    // tops it may take, the top first, then the foot (above the timeline),
    // then the rows between.
    QRect RowAt(int top) const;
    QList<int> RowTops() const;
    void SetRowTop(int top);
    int RowTop() const { return rowTop; }
    QRect StripRect() const;
    QRect SpeedRect() const;
    // Places the controls by the view's size: strip and speed along the
    // row, the timeline along the foot.
    void Place();
    // The width the speed control takes, from its font.
    int SpeedWidth() const;

signals:
    void SpeedChosen(int stepsPerSecond);
    void StepChosen(int step);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowSpeedLabel();
    int SpeedWordsWidth() const;
    int RowHeight() const;
    int StripHeight() const;
    bool Stacked() const;
    void ShowWords();

    QWidget& view;
    QLabel* strip;
    QWidget* speedBox;
    QLabel* speedLabel;
    QSlider* speed;
    QSlider* timeline;
    int rowTop = 0;
    int pacedSpeed = FirstSpeed;
    bool paused = false;
    // What the strip names, cut to its width already: a line, or words of
    // the workbench's own.
    QString words;
};
