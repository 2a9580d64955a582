#include "shell/RecoveryQuestion.h"

#include <QRegularExpression>

namespace {
QString FirstLine(const QString& program)
{
    QString line = program.left(program.indexOf(QRegularExpression(QStringLiteral("[\r\n]"))));
    if (line.isEmpty())
        return QStringLiteral("(empty)");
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
