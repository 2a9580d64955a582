/*
 * Builds the messages for a save or open that fails, and the question asked before characters are
 * lost. Nothing here shows a box or keeps state: the finished text goes back to the caller, and
 * ProjectFile wraps it in the Failure it returns. Listing words the code points that Encode
 * reports as unstorable, ready for Unstorable to quote.
 */
#include "files/ProjectTexts.h"

#include <QStringList>

namespace ProjectTexts {

namespace {
constexpr qsizetype MaxListed = 10;

// The character itself where it can be seen, always its code.
QString Named(char32_t character)
{
    // Four digits is a minimum width: 0x100 gives U+0100, while 0x1F600 keeps all five as U+1F600.
    const QString code = QStringLiteral("U+%1").arg(quint32(character), 4, 16, QLatin1Char('0')).toUpper();
    // A control character or lone surrogate has nothing to show, so its code stands alone.
    if (!QChar::isPrint(character) || QChar::isSurrogate(character))
        return code;
    return QString::fromUcs4(&character, 1) + u' ' + code;
}
}

QString SaveFailed(const QString& path, const QString& reason)
{
    // One arg call fills both places, so a "%2" inside the path stays as it is instead of taking
    // the reason.
    return QStringLiteral("The project could not be saved as %1: %2.\n"
                          "Any file that was there is unchanged.").arg(path, reason);
}

QString SaveOverFolder(const QString& path)
{
    return QStringLiteral("%1 is a folder, not a project file. Nothing was saved.").arg(path);
}

QString Unstorable(const QString& listing)
{
    return QStringLiteral("A project file cannot hold these characters: %1.\n"
                          "Save them as ? instead? (No saves nothing.)").arg(listing);
}

QString Listing(const QList<char32_t>& characters)
{
    QStringList names;
    for (qsizetype i = 0; i < characters.size() && i < MaxListed; ++i)
        names.append(Named(characters[i]));
    QString listing = names.join(QStringLiteral(", "));
    // Twelve characters give ten names and " and 2 more"; exactly ten add nothing, and an empty
    // list gives an empty text.
    if (characters.size() > MaxListed)
        listing += QStringLiteral(" and %1 more").arg(characters.size() - MaxListed);
    return listing;
}

QString OpenFailed(const QString& path, const QString& reason)
{
    return QStringLiteral("The project %1 could not be opened: %2.\n"
                          "The editor keeps its text.").arg(path, reason);
}

QString OpenFolder(const QString& path)
{
    return QStringLiteral("%1 is a folder, not a project file.\n"
                          "The editor keeps its text.").arg(path);
}

QString OpenNotRegular(const QString& path)
{
    return QStringLiteral("%1 is not a plain file, so it cannot be a project.\n"
                          "The editor keeps its text.").arg(path);
}

QString TooLarge(const QString& path, qint64 size, qint64 limit)
{
    return QStringLiteral("The project %1 is too large to open: it holds %2 bytes, and the editor "
                          "takes at most %3 bytes.\nThe editor keeps its text.")
        .arg(path).arg(size).arg(limit);
}

QString OpenNameNotUtf8(const QString& shownName)
{
    return QStringLiteral("The name %1 is not valid UTF-8 (the bytes shown as \\xHH are not), so the "
                          "project cannot be opened by it, and no file was made.\n"
                          "Rename the file, then open it. The editor keeps its text.").arg(shownName);
}

}
