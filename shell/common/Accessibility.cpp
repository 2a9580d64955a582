#include "shell/common/Accessibility.h"

#include "shell/canvas/CanvasView.h"
#include "shell/help/HelpWindow.h"
#include "shell/window/LineControl.h"
#include "shell/editor/LineNumberGutter.h"
#include "shell/window/ShapeControl.h"
#include "statements/DrawingWords.h"
#include "statements/ImageCanvas.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>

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

const QString GutterName = QStringLiteral("Line numbers");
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
    if (dynamic_cast<const LineNumberGutter*>(&widget))
        return GutterName;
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

// The drawing: a picture, its description what the record holds.
class CanvasInterface : public QAccessibleWidget {
public:
    explicit CanvasInterface(CanvasView* view) : QAccessibleWidget(view, QAccessible::Graphic) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Description)
            return DrawingWords::Of(static_cast<CanvasView*>(widget())->Canvas().Record());
        return QAccessibleWidget::text(kind);
    }
};

// One of the changing labels: its name, and what it shows now as its
// description (its name too while it has no name of its own).
class ChangingLabel : public QAccessibleWidget {
public:
    explicit ChangingLabel(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override
    {
        const QString own = QAccessibleWidget::text(kind);
        const QString shown = static_cast<QLabel*>(widget())->text();
        if (kind == QAccessible::Name && own.isEmpty())
            return shown;
        if (kind == QAccessible::Description && own.isEmpty() && shown != text(QAccessible::Name))
            return shown;
        return own;
    }
};

bool IsChangingLabel(const QObject& object)
{
    for (const char* name : ChangingLabels)
        if (object.objectName() == QLatin1String(name))
            return true;
    return false;
}

QAccessibleInterface* Factory(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (auto* view = qobject_cast<CanvasView*>(widget))
        return new CanvasInterface(view);
    if (auto* label = qobject_cast<QLabel*>(widget); label && IsChangingLabel(*label))
        return new ChangingLabel(label);
    if (dynamic_cast<LineControl*>(widget) || className == u"QToolBarSeparator")
        return new QAccessibleWidget(widget, QAccessible::Separator);
    if (dynamic_cast<ShapeControl*>(widget))
        return new QAccessibleWidget(widget, QAccessible::Border);
    if (qobject_cast<HelpWindow*>(widget))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (dynamic_cast<LineNumberGutter*>(widget))
        return new QAccessibleWidget(widget, QAccessible::StaticText);
    return nullptr;
}
}

void Accessibility::Name(QWidget& top)
{
    QAccessible::installFactory(Factory);
    QList<QWidget*> widgets = top.findChildren<QWidget*>();
    widgets.prepend(&top);
    for (QWidget* widget : widgets) {
        if (!widget->accessibleName().isEmpty())
            continue;
        if (const QString name = NameFor(*widget); !name.isEmpty())
            widget->setAccessibleName(name);
    }
}

void Accessibility::DrawingChanged(QWidget& canvasView)
{
    QAccessibleEvent event(&canvasView, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}
