#include "shell/window/Form1.h"

#include "files/RecoveryCopy.h"
#include "host/HostConstants.h"
#include "shell/editor/EditorText.h"
#include "shell/window/RecoveryKeeper.h"
#include "shell/window/RecoveryQuestion.h"

#include <QTimer>

// What the editor holds now counts as saved: the sample, or whatever was
// put there before this call.
void Form1::KeepRecoveryCopies(const QString& folder)
{
    QTextDocument& program = text1->OwnDocument();
    recovery = std::make_unique<RecoveryKeeper>(
        folder, program, [&program] { return EditorText::WholeText(program); },
        EditorText::WholeText(program), nullptr, [this] { return dialogs.Project(); });
    QTimer::singleShot(0, this, [this, folder] { OfferRecovery(folder); });
}

// Yes brings the program back as one edit the user can undo; the left copy
// goes once this workbench's own copy holds the program, so a copy that
// cannot be written loses nothing. No deletes it.
void Form1::OfferRecovery(const QString& folder)
{
    RecoveryQuestion::TellSetAside(RecoveryCopy::SetAsideTooLarge(folder), boxes);
    const auto left = RecoveryCopy::Left::FindNewest(folder);
    if (!left)
        return;
    const QString question = RecoveryQuestion::Text(left->Text(), left->Written(), left->Project());
    if (boxes.ShowMessageBox(question, MsgStyle::YesNo + MsgStyle::Question) == MsgAnswer::No) {
        left->Remove();
        return;
    }
    EditorText::ReplaceWholeText(*text1, left->Text());
    if (recovery->KeepNow())
        left->Remove();
}
