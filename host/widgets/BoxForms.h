#pragma once

#include <QMessageBox>
#include <QString>
#include <memory>

class QInputDialog;
class QWidget;

// The two modal boxes of the desktop, built but not yet shown, so that what
// a style turns into can be looked at without anyone answering.
namespace BoxForms {
// Buttons from the style's button set (4 Yes and No, anything else OK),
// icon from its icon part, title AppTitle when none is given.
std::unique_ptr<QMessageBox> MessageBox(const QString& prompt, int style, const QString& title, QWidget* parent);

// The answer code of the button that closed a message box of the style.
// A Yes/No box that closed without an answer counts as No: nothing is done
// that nobody agreed to.
int AnswerCode(QMessageBox::StandardButton button, int style);

// A one-line input box with OK and Cancel and an empty field, its top-left
// corner left, top twips from the screen's top-left corner.
std::unique_ptr<QInputDialog> InputBox(const QString& prompt, const QString& title, int left, int top, QWidget* parent);
}
