#include "files/ProjectCommands.h"

#include "files/DialogResult.h"
#include "files/FileDialogs.h"
#include "files/HelpGuide.h"
#include "files/NameBytes.h"
#include "files/ProjectFile.h"
#include "files/ProjectFormat.h"
#include "files/ProjectName.h"
#include "files/ProjectTexts.h"
#include "files/SharedFiles.h"
#include "files/Utf8Text.h"
#include "host/Host.h"
#include "host/HostConstants.h"

#include <QFileInfo>

namespace {

void ShowFailure(Host& host, const QString& text)
{
    host.ShowMessageBox(text, MsgStyle::Critical, ProjectTexts::ErrorTitle);
}

bool Refused(Host& host, const QString& prompt, int style)
{
    return host.ShowMessageBox(prompt, style) == MsgAnswer::No;
}

} // namespace

// The replace prompt is asked for every entry of the final name, hidden
// ones too; the file is replaced only when the whole new text is written.
bool SaveProject(const QString& editorText, FileDialogs& dialogs, Host& host)
{
    const QString chosen = StripNull(dialogs.SaveDialog());
    if (chosen.isEmpty())
        return false;
    const QString name = ProjectName::WithProjectEnding(chosen);
    if (QFileInfo(name).isDir()) {
        ShowFailure(host, ProjectTexts::SaveOverFolder(name));
        return false;
    }
    if (ProjectFile::NamesEntry(name) && Refused(host, ProjectTexts::ReplacePrompt, MsgStyle::YesNo))
        return false;
    const ProjectFormat::Encoded encoded = ProjectFormat::Encode(editorText);
    if (!encoded.unstorable.isEmpty()
        && Refused(host, ProjectTexts::Unstorable(ProjectTexts::Listing(encoded.unstorable)),
                   MsgStyle::YesNo + MsgStyle::Exclamation))
        return false;
    // The write and its flush to the disk may take long on a busy machine:
    // the window keeps painting meanwhile.
    Failure failure = Failure::None();
    host.Await([&] { failure = ProjectFile::Write(name, encoded.bytes); });
    if (failure) {
        ShowFailure(host, failure.Reason());
        return false;
    }
    dialogs.ProjectUsed(name);
    return true;
}

std::optional<QString> OpenProject(FileDialogs& dialogs, Host& host)
{
    const QString name = StripNull(dialogs.OpenDialog());
    if (name.isEmpty())
        return std::nullopt;
    return OpenProjectFile(name, dialogs, host);
}

// A name whose bytes are not UTF-8 opens nothing: Qt would look for, or
// make, a file of other bytes. Bytes that plainly are UTF-8 are read so
// when the user says Yes; the project format's own code page otherwise.
std::optional<QString> OpenProjectFile(const QString& name, FileDialogs& dialogs, Host& host)
{
    if (NameBytes::HasUndecodable(name)) {
        ShowFailure(host, ProjectTexts::OpenNameNotUtf8(NameBytes::Shown(name)));
        return std::nullopt;
    }
    if (!ProjectName::IsProjectName(name)) {
        host.ShowMessageBox(ProjectTexts::NotAProject, MsgStyle::Critical, ProjectTexts::ErrorTitle);
        return std::nullopt;
    }
    const Result<QByteArray> read = ProjectFile::Read(name);
    if (read.Failed()) {
        ShowFailure(host, read.Why().Reason());
        return std::nullopt;
    }
    dialogs.ProjectUsed(name);
    if (Utf8Text::LooksLikeUtf8(*read)
        && host.ShowMessageBox(ProjectTexts::Utf8Question, MsgStyle::YesNo + MsgStyle::Question) == MsgAnswer::Yes)
        return Utf8Text::Decode(*read);
    return ProjectFormat::Decode(*read);
}

LaunchOutcome ShowHelpGuide(const QString& applicationDir, DocumentLauncher& launcher, Host& host)
{
    return OpenDocument(SharedFiles::Find(applicationDir, HelpFileName), launcher, host);
}
