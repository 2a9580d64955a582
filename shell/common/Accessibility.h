#pragma once

#include <QAccessible>
#include <QAccessibleWidget>

class QLabel;
class QWidget;

// What a screen reader finds in the workbench's windows. Every widget has
// a name and a role: Qt's own controls name themselves from their texts
// and labels; the rest take theirs here, from one table by object name
// and a few rules by kind (a scroll bar after what it scrolls, a menu after
// its title). The labels whose words change (the readout, the notice, the
// strip, the help window's find result) keep their names and give what
// they show as their descriptions and their text; the notice and the strip
// are notifications, which a reader speaks as they change. The timeline's
// value is the step it shows in words. A widget class of a room above with
// a role of its own (the rules and the frame are separators and borders,
// the drawing a picture whose description says what was drawn) gives it
// from its constructor (GiveRole), before anything can ask the widget for
// it: an interface once made is kept.
namespace Accessibility {
// Installs the roles above, once for the application. A widget whose
// interface was asked for before keeps the plain one it got then, so a
// window calls this before it makes its first widget.
void Install();
// Names each widget under top, top too, that has no name of its own
// (installing the roles first, when that has not been done).
void Name(QWidget& top);

// The drawing has changed: a screen reader reads its description again.
void DrawingChanged(QWidget& canvasView);
// A changing label shows new words: a reader hears them.
void WordsChanged(QLabel& label);

// A widget whose description is what describe gives when asked.
template <class Widget, QString (Widget::*describe)() const>
class Described : public QAccessibleWidget {
public:
    Described(Widget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Description)
            return (static_cast<const Widget*>(widget())->*describe)();
        return QAccessibleWidget::text(kind);
    }
};

template <class Widget, QAccessible::Role role, QString (Widget::*describe)() const>
QAccessibleInterface* RoleOf(const QString&, QObject* object)
{
    auto* widget = dynamic_cast<Widget*>(object);
    if (!widget)
        return nullptr;
    if constexpr (describe != nullptr)
        return new Described<Widget, describe>(widget, role);
    else
        return new QAccessibleWidget(widget, role);
}

// Every widget of class Widget has the role, and the description that
// describe gives when there is one (installed once for the application,
// however many are made).
template <class Widget, QAccessible::Role role, QString (Widget::*describe)() const = nullptr>
void GiveRole()
{
    QAccessible::installFactory(&RoleOf<Widget, role, describe>);
}
}
