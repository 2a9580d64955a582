/*
 * Compares a name's upper-cased last two characters with one ending; "z" alone is too short and
 * becomes "z.qz".
 */
#include "files/ProjectName.h"

namespace {
const QString Ending = QStringLiteral("QZ");
const QString AppendedEnding = QStringLiteral(".qz");
}

bool ProjectName::IsProjectName(const QString& name)
{
    return name.right(2).toUpper() == Ending;
}

QString ProjectName::WithProjectEnding(const QString& name)
{
    return IsProjectName(name) ? name : name + AppendedEnding;
}
