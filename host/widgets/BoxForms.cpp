/*
 * Turns a style number and texts into Qt dialogs that the caller owns and runs, and turns the
 * button that closed a message box back into an answer code. The style is read in two separate
 * parts, the low four bits for buttons and the next four for the icon. Texts and titles pass
 * through ShownText first, so a huge string is cut before Qt lays it out.
 */
#include "host/widgets/BoxForms.h"

#include "host/HostConstants.h"
#include "host/ShownText.h"

#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QScreen>

namespace {
// The desktop's scale: 1440 twips an inch at 96 dots an inch.
constexpr int TwipsPerPixel = 1440 / 96;

// Style 36 masks to 32 and gives Question; icon bits that match no case, such as 80, give no icon.
QMessageBox::Icon IconOf(int style)
{
    switch (style & MsgStyle::IconMask) {
    case MsgStyle::Critical: return QMessageBox::Critical;
    case MsgStyle::Question: return QMessageBox::Question;
    case MsgStyle::Exclamation: return QMessageBox::Warning;
    case MsgStyle::Information: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// What a screen reader calls the box's icon.
QString IconName(QMessageBox::Icon icon)
{
    switch (icon) {
    case QMessageBox::Critical: return QStringLiteral("Error");
    case QMessageBox::Question: return QStringLiteral("Question");
    case QMessageBox::Warning: return QStringLiteral("Warning");
    case QMessageBox::Information: return QStringLiteral("Information");
    default: return QString();
    }
}

// Falls back to the point 0, 0 when there is no primary screen.
QPoint ScreenOrigin()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().topLeft() : QPoint();
}
}

std::unique_ptr<QMessageBox> BoxForms::MessageBox(const QString& prompt, int style, const QString& title, QWidget* parent)
{
    auto box = std::make_unique<QMessageBox>(parent);
    // The default title is put in before the cut, so an empty title never reaches the box.
    box->setWindowTitle(ShownText::OfTitle(BoxTitle(title)));
    // A program's message is shown as typed, never read as markup.
    box->setTextFormat(Qt::PlainText);
    box->setText(ShownText::OfPrompt(prompt));
    box->setIcon(IconOf(style));
    // The label is found by the object name Qt gives it internally; if a Qt version names it
    // otherwise, the box merely goes without the accessible name.
    if (auto* icon = box->findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label")))
        icon->setAccessibleName(IconName(box->icon()));
    if ((style & MsgStyle::ButtonMask) == MsgStyle::YesNo) {
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box->setDefaultButton(QMessageBox::Yes);
        // Escape and the window's close button count as No, in line with the fallback in
        // AnswerCode.
        box->setEscapeButton(QMessageBox::No);
    } else {
        box->setStandardButtons(QMessageBox::Ok);
        box->setDefaultButton(QMessageBox::Ok);
    }
    box->setWindowModality(Qt::ApplicationModal);
    return box;
}

int BoxForms::AnswerCode(QMessageBox::StandardButton button, int style)
{
    switch (button) {
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    case QMessageBox::Ok: return MsgAnswer::Ok;
    // Reached when no known button closed the box, for instance NoButton.
    default:
        return (style & MsgStyle::ButtonMask) == MsgStyle::YesNo ? MsgAnswer::No : MsgAnswer::Ok;
    }
}

// The place is given in twips, 15 to a pixel: left 1500 puts the box 100 pixels from the screen's
// left edge. The division drops any fraction.
std::unique_ptr<QInputDialog> BoxForms::InputBox(const QString& prompt, const QString& title, int left, int top, QWidget* parent)
{
    auto box = std::make_unique<QInputDialog>(parent);
    box->setWindowTitle(ShownText::OfTitle(title));
    box->setInputMode(QInputDialog::TextInput);
    box->setLabelText(ShownText::OfPrompt(prompt));
    // Left to itself a QLabel guesses whether its text is markup, so a prompt with tags in it
    // would lose them.
    if (QLabel* label = box->findChild<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    box->setTextValue(QString());
    box->setWindowModality(Qt::ApplicationModal);
    // A position of its own keeps the dialog from centring itself.
    box->move(ScreenOrigin() + QPoint(left / TwipsPerPixel, top / TwipsPerPixel));
    return box;
}
