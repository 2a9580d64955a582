/*
 * Words two start-up boxes: the question whether to bring back an unsaved program, and the notice
 * of where oversized copies were put. The question is only returned as text, so the caller shows
 * it and acts on the answer, while the notice goes to the host from here. No copy is read or
 * changed here; program, time and paths all arrive as arguments.
 */
#include "shell/window/RecoveryQuestion.h"

#include "files/RecoveryCopy.h"
#include "host/Host.h"
#include "host/HostConstants.h"

#include <QFileInfo>

namespace {
bool Blank(QStringView line)
{
    for (const QChar c : line)
        if (c != u' ' && c != u'\t')
            return false;
    return true;
}

// Every program starts with "#BEGIN": the first line after it tells one
// program from another.
QString FirstLine(const QString& program)
{
    QString line;
    // A CR LF pair makes an empty line between its two: blank, so passed over.
    for (qsizetype start = 0; start < program.size();) {
        // Each pass takes the span up to the next CR or LF. In "#BEGIN\r\n\tX" the spans are
        // "#BEGIN", the empty one between CR and LF, and "\tX", so the result is "X".
        qsizetype end = start;
        while (end < program.size() && program[end] != u'\r' && program[end] != u'\n')
            ++end;
        const QStringView candidate = QStringView(program).mid(start, end - start);
        if (!Blank(candidate) && candidate.trimmed() != u"#BEGIN") {
            line = candidate.trimmed().toString();
            break;
        }
        start = end + 1;
    }
    // Still empty when the program has no text, or nothing but blank and "#BEGIN" lines.
    if (line.isEmpty())
        return QStringLiteral("(empty)");
    // The dots come on top of the limit: a line of 61 characters is shown as 60 and three dots.
    if (line.size() > RecoveryQuestion::FirstLineShown)
        line = line.left(RecoveryQuestion::FirstLineShown) + QStringLiteral("...");
    return line;
}
}

// One arg() call for them all, so a "%1" in the program stays as typed.
QString RecoveryQuestion::Text(const QString& program, const QDateTime& written, const QString& project)
{
    // Carries its own line break, so without a project the whole line vanishes and leaves no gap.
    const QString projectLine =
        project.isEmpty() ? QString() : QStringLiteral("Project: %1\n").arg(QFileInfo(project).fileName());
    return QStringLiteral("A program that was not saved was kept when the workbench last ended.\n\n"
                          "%1"
                          "First line: %2\n"
                          "Size: %3 characters\n"
                          "Written: %4\n\n"
                          "Do you want to bring back the unsaved program?")
        .arg(projectLine, FirstLine(program), QString::number(program.size()),
             written.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

QString RecoveryQuestion::SetAsideText(const QStringList& paths)
{
    // An empty list would get the plural wording; TellSetAside keeps that case out.
    const bool one = paths.size() == 1;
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
