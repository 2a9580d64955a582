#include "shell/common/Accessibility.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QSlider>

#include <algorithm>

namespace {
struct NameRow {
    const char* object;
    const char* name;
};

// The names of the windows' parts that have no text of their own, by the
// object names the windows give them (and Qt its own parts).
constexpr NameRow Names[] = {
    {"Toolbar1", "Commands"},
    {"qt_toolbar_ext_button", "More commands"},
    {"qt_menubar_ext_button", "More menus"},
    {"Line1(0)", "Rule"},
    {"Line1(1)", "Rule"},
    {"Text1", "Program"},
    {"LineNumbers", "Line numbers"},
    {"PCode", "Drawing"},
    {"Readout", "Point under the mouse"},
    {"SpeedBox", "Watch It Draw speed"},
    {"HelpContents", "Contents"},
    {"HelpBrowser", "Guide"},
    {"HelpFindBar", "Find in the guide"},
    {"HelpFindReport", "Find result"},
    {"Picture1", "Picture"},
    {"Shape1", "Frame"},
    {"Line1", "Rule"},
    {"Line2", "Rule"},
    {"Image1", "QZ++ icon"},
};

// The labels whose words change as the drawing is looked at: each keeps
// its name, and what it shows is its description.
constexpr const char* ChangingLabels[] = {"Readout", "Notice", "Strip", "HelpFindReport"};
// Those of them that tell what a run did, as they come.
constexpr const char* Notifications[] = {"Notice", "Strip"};
constexpr const char* TimelineObject = "Timeline";

const QString MenuBarName = QStringLiteral("Menus");

QString NameByObject(const QString& object)
{
    for (const NameRow& row : Names)
        if (object == QLatin1String(row.object))
            return QString::fromLatin1(row.name);
    return QString();
}

// The name of the scroll area a part belongs to: its own, or its table row's.
QString OwnerName(const QWidget& part)
{
    for (const QWidget* up = part.parentWidget(); up; up = up->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea*>(up)) {
            const QString own = up->accessibleName();
            return own.isEmpty() ? NameByObject(up->objectName()) : own;
        }
    }
    return QString();
}

QString NameFor(const QWidget& widget)
{
    if (const QString byObject = NameByObject(widget.objectName()); !byObject.isEmpty())
        return byObject;
    if (qobject_cast<const QMenuBar*>(&widget))
        return MenuBarName;
    if (const auto* menu = qobject_cast<const QMenu*>(&widget))
        return QString(menu->title()).remove(u'&');
    const QString owner = OwnerName(widget);
    if (owner.isEmpty())
        return QString();
    if (const auto* bar = qobject_cast<const QScrollBar*>(&widget))
        return owner + (bar->orientation() == Qt::Horizontal ? QStringLiteral(": across") : QStringLiteral(": up and down"));
    if (widget.objectName() == u"qt_scrollarea_viewport")
        return owner;
    return QString();
}

// One of the changing labels: its name, and what it shows now as its
// description (its name too while it has no name of its own) and as its
// text, read-only. The run's notice and strip are notifications.
class ChangingLabel : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    ChangingLabel(QLabel* label, QAccessible::Role role) : QAccessibleWidget(label, role) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        const QString own = QAccessibleWidget::text(kind);
        const QString shown = Shown();
        if (kind == QAccessible::Name && own.isEmpty())
            return shown;
        if (kind == QAccessible::Description && own.isEmpty() && shown != text(QAccessible::Name))
            return shown;
        return own;
    }

    // The text interface: the words shown, with neither caret nor selection.
    QString text(int start, int end) const override { return Shown().mid(start, std::max(0, end - start)); }
    int characterCount() const override { return int(Shown().size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override
    {
        *start = *end = offset;
        return QString();
    }

private:
    QString Shown() const { return static_cast<QLabel*>(widget())->text(); }
};

// The timeline: a slider whose value, in words, is the step it shows
// ("step 3 of 9, line 4: TextOut(Hello!);"), kept as its description.
class TimelineInterface : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit TimelineInterface(QSlider* slider) : QAccessibleWidget(slider, QAccessible::Slider) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return Slider()->accessibleDescription();
        return QAccessibleWidget::text(kind);
    }

    QVariant currentValue() const override { return Slider()->value(); }
    void setCurrentValue(const QVariant& value) override { Slider()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return Slider()->maximum(); }
    QVariant minimumValue() const override { return Slider()->minimum(); }
    QVariant minimumStepSize() const override { return 1; }

private:
    QSlider* Slider() const { return static_cast<QSlider*>(widget()); }
};

template <std::size_t N>
bool NamedIn(const QObject& object, const char* const (&names)[N])
{
    for (const char* name : names)
        if (object.objectName() == QLatin1String(name))
            return true;
    return false;
}

QAccessibleInterface* Factory(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (auto* label = qobject_cast<QLabel*>(widget); label && NamedIn(*label, ChangingLabels))
        return new ChangingLabel(label, NamedIn(*label, Notifications) ? QAccessible::Notification : QAccessible::StaticText);
    if (auto* slider = qobject_cast<QSlider*>(widget); slider && slider->objectName() == QLatin1String(TimelineObject))
        return new TimelineInterface(slider);
    if (className == u"QToolBarSeparator")
        return new QAccessibleWidget(widget, QAccessible::Separator);
    return nullptr;
}
}

void Accessibility::Install()
{
    // Installing it twice keeps one.
    QAccessible::installFactory(Factory);
}

void Accessibility::Name(QWidget& top)
{
    Install();
    QList<QWidget*> widgets = top.findChildren<QWidget*>();
    widgets.prepend(&top);
    for (QWidget* widget : widgets) {
        if (!widget->accessibleName().isEmpty())
            continue;
        if (const QString name = NameFor(*widget); !name.isEmpty())
            widget->setAccessibleName(name);
    }
}

void Accessibility::WordsChanged(QLabel& label)
{
    QAccessibleEvent description(&label, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&description);
    // A reader that follows the text hears it replaced whole.
    QAccessibleTextUpdateEvent text(&label, 0, QString(), label.text());
    QAccessible::updateAccessibility(&text);
}

void Accessibility::DrawingChanged(QWidget& canvasView)
{
    QAccessibleEvent event(&canvasView, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}
