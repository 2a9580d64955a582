#pragma once

#include "statements/Canvas.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

class ExampleSeat;
class HelpWindow;
class Host;

// Try it on a guide example: its program takes the editor's whole text as
// one edit that Undo takes back, as an example from the Examples menu does,
// and Compile runs it. A drawing on view is stopped first, so that the
// user's text is back in the editor before it is replaced; changes since
// the last Open or Save are asked about first, as the Examples menu does.
//
// The example runs as the guide tells it, from a fresh start's state: the
// design's grey background and black text, the black drawing colour, and
// "#BEGIN" not yet met. Its Stop puts back what the pupil's own runs had
// left, so the pupil's next Compile starts as it would have. While it runs
// the help window steps aside (ExampleTrial::StepAside), and it comes back
// at that Stop.
class ExampleTrial : public QObject {
public:
    ExampleTrial(ExampleSeat& form, Host& host);

    void Try(const QString& program, HelpWindow* help);
    // An example's run is on view, from its Try until its Stop.
    bool Trying() const { return kept.has_value(); }

    // What a run leaves the next one, besides the canvas's own reset.
    struct Carried {
        Colour back = 0;
        Colour fore = 0;
        Colour draw = 0;
        bool programStarted = false;
    };
    static Carried FreshStart();

private:
    Carried Now() const;
    void Put(const Carried& state);
    void Stopped();

    ExampleSeat& form;
    Host& host;
    std::optional<Carried> kept;
    QPointer<HelpWindow> help;
};
