#pragma once

#include <QLabel>
#include <QString>

class QPlainTextEdit;

// A one-line note over the editor's bottom-left corner, drawn as the
// canvas's notice is: what the recovery keeper has to say when copies
// cannot be kept. The empty text hides it. It never takes a click or the
// focus from the text; a line wider than the editor is shortened in the
// middle, its whole text in the tooltip.
class RecoveryNote : public QLabel {
public:
    explicit RecoveryNote(QPlainTextEdit& editor);

    void Say(const QString& text);
    // The whole line shown now; empty while the note is hidden.
    QString Said() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Place();

    QPlainTextEdit& editor;
    QString line;
};
