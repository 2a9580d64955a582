#pragma once

#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

// The example blocks of Help.txt. A block is
//
//     Try it: TITLE
//         program line
//         ...
//     What happens: SENTENCES, in the order they happen, on as many
//     lines as they need
//
// where the program stands 4 blanks deeper than the "Try it:" line, and
// "What happens:" and the lines that go on with it as deep as it. A blank
// line inside the program is an empty program line; what happens ends at
// the first line that is blank or of another depth. The sentences, each
// one event:
//
//     A box says "TEXT".                            a plain box (style 0)
//     A box with a stop sign says "TEXT".           style 16; an exclamation
//                                                   mark 48, an information
//                                                   sign 64, a question mark 32
//     Error N is shown for line L.                  the error box of code N
//     Error N is shown.                             the same naming no line (0)
//     It beeps.
//     It waits one second.                          also half a second, N seconds
//     Nothing happens.                              no event at all
//     The canvas shows DESCRIPTION.                 last: the canvas matches
//                                                   tests/golden/help-NAME.png,
//                                                   NAME the description's words
//
// The reader turns them into the outcome lines of GuideOutcome.h, so that a
// run and the guide compare as text. Whatever looks like a block or a
// program but cannot be read as one is a fault, so that no example is
// passed over in silence.
struct GuideExample {
    QString name;             // the drawing's file name part; empty when it draws nothing
    QString title;
    int line = 0;             // of "Try it:", counted from 1
    QStringList program;
    QStringList events;       // as outcome lines: box "TEXT" style N, error N line L, beep, delay MS
    QString drawing;          // the description, empty if none
};

struct GuideReading {
    QList<GuideExample> examples;
    QStringList faults;       // "line N: what is wrong"
};

namespace GuideExamples {

inline const QString TryMark = QStringLiteral("Try it:");
inline const QString HappensMark = QStringLiteral("What happens:");
inline constexpr int Step = 4;

inline qsizetype Indent(const QString& line)
{
    qsizetype blanks = 0;
    while (blanks < line.size() && line[blanks] == u' ')
        ++blanks;
    return blanks;
}

inline bool IsBlank(const QString& line)
{
    return line.trimmed().isEmpty();
}

// A drawing's description as a file name: its words in small letters
// joined by "-", cut at a word to 48 characters at most.
inline QString NameOf(const QString& description)
{
    QString name = description.toLower();
    name.replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("-"));
    while (name.startsWith(u'-'))
        name.remove(0, 1);
    while (name.endsWith(u'-'))
        name.chop(1);
    if (name.size() > 48) {
        name.truncate(48);
        if (const qsizetype dash = name.lastIndexOf(u'-'); dash > 0)
            name.truncate(dash);
    }
    return name;
}

// The sentences as outcome lines and a drawing; false when a piece cannot
// be read as a sentence of the forms above.
inline bool ReadHappens(const QString& text, QStringList& events, QString& drawing, bool& nothing)
{
    static const QRegularExpression box(QStringLiteral(
        "\\GA box(?: with (a stop sign|an exclamation mark|an information sign|a question mark))? says \"(.*?)\"\\.(?=\\s|$)"));
    static const QRegularExpression error(QStringLiteral("\\GError (\\d+) is shown(?: for line (\\d+))?\\."));
    static const QRegularExpression wait(QStringLiteral("\\GIt waits (one second|half a second|([0-9.]+) seconds)\\."));
    static const QRegularExpression simple(QStringLiteral("\\G(It beeps|Nothing happens)\\."));
    static const QRegularExpression canvas(QStringLiteral("\\GThe canvas shows (.+)\\.$"));
    static const QRegularExpression blanks(QStringLiteral("\\G\\s+"));
    const QStringList styles = {"a stop sign", "an exclamation mark", "an information sign", "a question mark"};
    const QStringList styleNumbers = {"16", "48", "64", "32"};
    qsizetype at = 0;
    while (at < text.size()) {
        QRegularExpressionMatch m;
        if ((m = blanks.match(text, at)).hasMatch()) {
        } else if ((m = box.match(text, at)).hasMatch()) {
            QString line = QStringLiteral("box \"%1\"").arg(m.captured(2));
            if (!m.captured(1).isEmpty())
                line += QStringLiteral(" style ") + styleNumbers[styles.indexOf(m.captured(1))];
            events.append(line);
        } else if ((m = error.match(text, at)).hasMatch()) {
            events.append(QStringLiteral("error %1 line %2").arg(m.captured(1), m.captured(2).isEmpty() ? QStringLiteral("0") : m.captured(2)));
        } else if ((m = wait.match(text, at)).hasMatch()) {
            const int ms = m.captured(1) == QLatin1String("one second")    ? 1000
                         : m.captured(1) == QLatin1String("half a second") ? 500
                                                                            : qRound(m.captured(2).toDouble() * 1000);
            events.append(QStringLiteral("delay %1").arg(ms));
        } else if ((m = simple.match(text, at)).hasMatch()) {
            if (m.captured(1) == QLatin1String("It beeps"))
                events.append(QStringLiteral("beep"));
            else
                nothing = true;
        } else if ((m = canvas.match(text, at)).hasMatch()) {
            drawing = m.captured(1);
        } else {
            return false;
        }
        at = m.capturedEnd();
    }
    return true;
}

class Reader {
public:
    explicit Reader(const QString& text) : lines(text.split(u'\n'))
    {
        for (QString& line : lines)
            if (line.endsWith(u'\r'))
                line.chop(1);
    }

    GuideReading Read()
    {
        qsizetype i = 0;
        while (i < lines.size()) {
            const QString body = lines[i].trimmed();
            if (body.startsWith(TryMark))
                i = ReadBlock(i);
            else {
                if (body.startsWith(HappensMark))
                    Fault(i, QStringLiteral("\"What happens:\" outside an example"));
                else if (body.startsWith(QStringLiteral("#BEGIN")) && Indent(lines[i]) > 0)
                    Fault(i, QStringLiteral("a program outside an example block"));
                ++i;
            }
        }
        return reading;
    }

private:
    void Fault(qsizetype index, const QString& what)
    {
        reading.faults.append(QStringLiteral("line %1: %2").arg(index + 1).arg(what));
    }

    // Reads the block whose "Try it:" line is at index; returns the index
    // of the first line after it.
    qsizetype ReadBlock(qsizetype index)
    {
        static const QRegularExpression head(QStringLiteral("^( *)Try it: (\\S.*)$"));
        const auto match = head.match(lines[index]);
        if (!match.hasMatch()) {
            Fault(index, QStringLiteral("an example needs \"Try it: TITLE\""));
            return index + 1;
        }
        const QString base = match.captured(1);
        const QString deeper = base + QString(Step, u' ');
        GuideExample example;
        example.title = match.captured(2);
        example.line = int(index + 1);

        qsizetype i = index + 1;
        bool good = true;
        for (; i < lines.size() && !lines[i].startsWith(base + HappensMark); ++i) {
            if (lines[i].trimmed().startsWith(TryMark) || lines[i].trimmed().startsWith(HappensMark)) {
                Fault(i, QStringLiteral("the program of \"%1\" has no \"What happens:\" at its depth").arg(example.title));
                return i;
            }
            if (IsBlank(lines[i]))
                example.program.append(QString());
            else if (lines[i].startsWith(deeper))
                example.program.append(lines[i].mid(deeper.size()));
            else {
                Fault(i, QStringLiteral("a program line of \"%1\" is not indented 4 blanks").arg(example.title));
                good = false;
            }
        }
        if (i == lines.size()) {
            Fault(index, QStringLiteral("\"%1\" has no \"What happens:\"").arg(example.title));
            return i;
        }
        if (example.program.isEmpty() || example.program.first().isEmpty() || example.program.last().isEmpty()) {
            Fault(index, QStringLiteral("\"%1\" has no program, or blank lines around it").arg(example.title));
            good = false;
        }

        const qsizetype happens = i;
        QString text = lines[i].mid(base.size() + HappensMark.size());
        for (++i; i < lines.size() && !IsBlank(lines[i]) && Indent(lines[i]) == base.size(); ++i)
            text += u' ' + lines[i].mid(base.size());
        bool nothing = false;
        if (!ReadHappens(text.trimmed(), example.events, example.drawing, nothing)) {
            Fault(happens, QStringLiteral("cannot read what happens in \"%1\"").arg(text.trimmed()));
            good = false;
        }
        if (text.trimmed().isEmpty() || (nothing && !example.events.isEmpty())) {
            Fault(happens, QStringLiteral("\"%1\" needs what happens, and \"Nothing happens.\" stands alone").arg(example.title));
            good = false;
        }
        if (!example.drawing.isEmpty()) {
            example.name = NameOf(example.drawing);
            if (names.contains(example.name))
                Fault(index, QStringLiteral("two drawings are described as %1").arg(example.name));
            names.insert(example.name);
        }
        if (good)
            reading.examples.append(example);
        return i;
    }

    QStringList lines;
    GuideReading reading;
    QSet<QString> names;
};

inline GuideReading Read(const QString& text)
{
    return Reader(text).Read();
}

// The text the editor would hold: each line ended by CR LF.
inline QString Source(const QStringList& program)
{
    QString text;
    for (const QString& line : program)
        text += line + QStringLiteral("\r\n");
    return text;
}

} // namespace GuideExamples
