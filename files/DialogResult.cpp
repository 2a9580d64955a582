/*
 * The closing NUL tells a chosen path from Cancel, and StripNull undoes DialogResult exactly.
 */
#include "files/DialogResult.h"

QString DialogResult(const QString& chosenPath)
{
    if (chosenPath.isEmpty())
        return QString();
    return chosenPath + QChar(u'\0');
}

QString StripNull(const QString& text)
{
    if (!text.contains(QChar(u'\0')))
        return QString();
    return text.chopped(1);
}
