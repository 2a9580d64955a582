/*
 * Words the start-up messages about kept programs: the question whether to bring one back, and the
 * notice about those too large for it. Only TellSetAside shows anything; the others just return
 * text.
 */
#include "shell/RecoveryQuestion.h"

#include "files/RecoveryCopy.h"
#include "host/Host.h"
#include "host/HostConstants.h"

#include <QRegularExpression>

namespace {
QString FirstLine(const QString& program)
{
    // Without a line break indexOf gives -1, and left(-1) returns the whole string. A program that
    // begins with a line break gives an empty first line, even if text follows.
    QString line = program.left(program.indexOf(QRegularExpression(QStringLiteral("[\r\n]"))));
    if (line.isEmpty())
        return QStringLiteral("(empty)");
    // A line of 60 characters is shown whole; one of 61 becomes its first 60 and three dots.
    if (line.size() > RecoveryQuestion::FirstLineShown)
        line = line.left(RecoveryQuestion::FirstLineShown) + QStringLiteral("...");
    return line;
}
}

// One arg() call for all three, so a "%1" in the program stays as typed.
QString RecoveryQuestion::Text(const QString& program, const QDateTime& written)
{
    return QStringLiteral("A program that was not saved was kept when the workbench last ended.\n\n"
                          "First line: %1\n"
                          "Size: %2 characters\n"
                          "Written: %3\n\n"
                          "Do you want to bring back the unsaved program?")
        .arg(FirstLine(program), QString::number(program.size()),
             written.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

QString RecoveryQuestion::SetAsideText(const QStringList& paths)
{
    const bool one = paths.size() == 1;
    // All six values go into one arg() call, so a path that holds "%1" is not filled in again.
    return QStringLiteral("%1 kept when the workbench last ended %2 too large to bring back: the editor takes "
                          "at most %3 bytes. %4 set aside, and will not be offered again. %5:\n\n%6")
        .arg(one ? QStringLiteral("A program") : QStringLiteral("Programs"),
             one ? QStringLiteral("is") : QStringLiteral("are"), QString::number(RecoveryCopy::MaxBytes),
             one ? QStringLiteral("It was") : QStringLiteral("They were"),
             one ? QStringLiteral("It is here") : QStringLiteral("They are here"), paths.join(u'\n'));
}

void RecoveryQuestion::TellSetAside(const QStringList& paths, Host& host)
{
    if (!paths.isEmpty())
        host.ShowMessageBox(SetAsideText(paths), MsgStyle::Information);
}
