/*
 * Sums up one run from its lines of JSON events. The path and descriptor overloads only open a
 * QFile for the last overload, which cuts the input into lines and hands each whole one to Take.
 * Take adds the event to the counts and asks ReadErrorText whether a message is an error report or
 * a box of the program's own. A single SHA-256 digest goes through the whole read and takes in the
 * boxes' lines as they stand.
 */
#include "app/RunFacts.h"

#include "engine/Diagnostics.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// A line too long to parse is known for a box by these first bytes alone, so they must stay byte
// for byte what RunnerEvents::EventLine writes: event first, no blanks.
const QByteArray MessageStart = "{\"event\":\"message\"";

// A line that is no JSON object parses to an empty one, matches no kind and changes nothing.
void Take(RunFacts& facts, QCryptographicHash& digest, const QByteArray& line)
{
    const QJsonObject event = QJsonDocument::fromJson(line).object();
    const QString kind = event.value(QStringLiteral("event")).toString();
    if (kind == u"more") {
        // What a bounded run left out of its events, counted.
        facts.boxes += event.value(QStringLiteral("boxes")).toInteger();
        facts.errorCount += event.value(QStringLiteral("errors")).toInteger();
        facts.beeps += event.value(QStringLiteral("beeps")).toInteger();
        facts.pauseMs += event.value(QStringLiteral("pauseMs")).toInteger();
    } else if (kind == u"beep") {
        ++facts.beeps;
    } else if (kind == u"delay") {
        facts.pauseMs += event.value(QStringLiteral("ms")).toInteger();
    } else if (kind == u"message") {
        const QString text = event.value(QStringLiteral("text")).toString();
        int code = 0, number = 0;
        if (ReadErrorText(text, code, number)) {
            if (facts.errors.size() < RunFacts::KeptErrors)
                facts.errors.append({code, number, text});
            ++facts.errorCount;
            return;
        }
        ++facts.boxes;
        // The raw line is digested, so style and title count as well as the text. The line feed,
        // chopped by the caller, is put back to keep neighbouring boxes apart.
        digest.addData(line);
        digest.addData("\n");
        if (facts.firstBoxes.size() < RunFacts::ShownBoxes)
            facts.firstBoxes.append({event.value(QStringLiteral("style")).toInt(),
                                     event.value(QStringLiteral("title")).toString(),
                                     text.left(RunFacts::ShownBoxCharacters)});
    }
}

} // namespace

bool ReadErrorText(const QString& text, int& code, int& line)
{
    // Codes are tried upwards until ErrorText has no text for one, so they must run from 1 without
    // a gap.
    for (code = 1;; ++code) {
        const QString withZero = ErrorText(code, 0);
        if (withZero.isEmpty())
            return false;
        if (code == ErrorCode::InvalidBoxStyle) {
            line = 0;
            if (text == withZero)
                return true;
            continue;
        }
        // Dropping the final 0 leaves the text up to its line number, which must therefore come
        // last. One to six digits may follow.
        const QString prefix = withZero.chopped(1);
        if (!text.startsWith(prefix) || text.size() == prefix.size() || text.size() > prefix.size() + 6)
            continue;
        bool ok = false;
        line = QStringView(text).sliced(prefix.size()).toInt(&ok);
        // toInt also takes a sign or blanks around the number, which no report has, so each
        // character is checked too.
        bool digits = true;
        for (qsizetype i = prefix.size(); i < text.size(); ++i)
            digits = digits && text[i] >= u'0' && text[i] <= u'9';
        if (ok && digits)
            return true;
    }
}

Result<RunFacts> ReadRunFacts(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Failure::Because(file.errorString());
    return ReadRunFacts(file);
}

Result<RunFacts> ReadRunFacts(int fd)
{
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        return Failure::Because(file.errorString());
    return ReadRunFacts(file);
}

Result<RunFacts> ReadRunFacts(QFile& file)
{
    RunFacts facts;
    QCryptographicHash digest(QCryptographicHash::Sha256);
    QByteArray line;
    bool tooLong = false;
    bool longBox = false;
    // One buffer for every read: a line is handed over a piece at a time.
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    for (;;) {
        // readLine stops at a line feed or a full buffer; a piece without a line feed is a part of
        // a line, or the end of the input.
        const qint64 n = file.readLine(buffer.data(), buffer.size());
        if (n <= 0)
            break;
        const QByteArrayView piece(buffer.constData(), n);
        const bool ends = piece.endsWith('\n');
        if (tooLong) {
            if (longBox)
                digest.addData(piece);
        } else {
            line += piece;
            if (line.size() > RunFacts::LongestLine) {
                tooLong = true;
                longBox = line.startsWith(MessageStart);
                if (longBox)
                    digest.addData(line);
                line = QByteArray();
            }
        }
        // A last line without its line feed never gets past here, so it is not counted.
        if (!ends)
            continue;
        if (longBox) {
            // A box too long to hold: counted, its text not shown.
            ++facts.boxes;
            if (facts.firstBoxes.size() < RunFacts::ShownBoxes)
                facts.firstBoxes.append({0, QString(), QStringLiteral("(a text too long to show)")});
        } else if (!tooLong) {
            line.chop(1);
            Take(facts, digest, line);
        }
        line.clear();
        tooLong = longBox = false;
    }
    // readLine ends the loop in the same way at the end and on an error; only error() tells them
    // apart.
    if (file.error() != QFileDevice::NoError)
        return Failure::Because(file.errorString());
    facts.boxesDigest = digest.result().toHex();
    return facts;
}
