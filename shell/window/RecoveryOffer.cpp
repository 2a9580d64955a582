#include "shell/window/RecoveryOffer.h"

#include "files/RecoveryCopy.h"
#include "host/Host.h"
#include "host/HostConstants.h"
#include "shell/editor/EditorText.h"
#include "shell/editor/SourceEditor.h"
#include "shell/window/RecoveryKeeper.h"
#include "shell/window/RecoveryNote.h"
#include "shell/window/RecoveryQuestion.h"

#include <QTimer>

RecoveryOffer::RecoveryOffer(SourceEditor& editor, Host& host, std::function<QString()> project, QObject* parent)
    : QObject(parent), editor(editor), host(host), project(std::move(project))
{
}

RecoveryOffer::~RecoveryOffer() = default;

void RecoveryOffer::KeepIn(const QString& folder)
{
    SourceEditor& program = editor;
    keeper = std::make_unique<RecoveryKeeper>(
        folder, program, [&program] { return EditorText::WholeText(program.OwnDocument()); },
        EditorText::WholeText(program.OwnDocument()), host, nullptr, project);
    if (!note)
        note = new RecoveryNote(editor);
    keeper->SetNote([shown = note](const QString& line) {
        if (shown)
            shown->Say(line);
    });
    QTimer::singleShot(0, this, [this, folder] { Offer(folder); });
}

// Yes brings the program back as one edit the user can undo; the left copy
// goes once this workbench's own copy holds the program, so a copy that
// cannot be written loses nothing. No deletes it.
void RecoveryOffer::Offer(const QString& folder)
{
    RecoveryQuestion::TellSetAside(RecoveryCopy::SetAsideTooLarge(folder), host);
    const auto left = RecoveryCopy::Left::FindNewest(folder);
    if (!left)
        return;
    const QString question = RecoveryQuestion::Text(left->Text(), left->Written(), left->Project());
    if (host.ShowMessageBox(question, MsgStyle::YesNo + MsgStyle::Question) == MsgAnswer::No) {
        left->Remove();
        return;
    }
    editor.ReplaceText(left->Text());
    if (keeper->KeepNow())
        left->Remove();
}
