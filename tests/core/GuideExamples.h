#pragma once

#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

// The example blocks of Help.txt. A block is
//
//     Example: NAME
//         program line
//         ...
//     Outcome:
//         one line per event, in the order they happen
//
// where the program and the outcome lines stand 4 blanks deeper than the
// "Example:" line, and "Outcome:" as deep as it. A blank line inside the
// program is an empty program line; the outcome ends at the first line that
// is blank or less deep. Outcome lines:
//
//     box "TEXT"            a plain box (style 0) showing TEXT
//     box "TEXT" style N    a box of style N
//     error N line L        the error box of code N naming line L
//     beep
//     delay MS
//     nothing               no event at all (alone, or with draws:)
//     draws: DESCRIPTION    the canvas matches tests/golden/help-NAME.png
//
// Whatever looks like a block or a program but cannot be read as one is a
// fault, so that no example is passed over in silence.
struct GuideExample {
    QString name;
    int line = 0;             // of "Example:", counted from 1
    QStringList program;
    QStringList events;       // the outcome lines but draws:, "nothing" dropped
    QString drawing;          // the draws: description, empty if none
};

struct GuideReading {
    QList<GuideExample> examples;
    QStringList faults;       // "line N: what is wrong"
};

namespace GuideExamples {

inline const QString ExampleMark = QStringLiteral("Example:");
inline const QString OutcomeMark = QStringLiteral("Outcome:");
inline const QString DrawsMark = QStringLiteral("draws:");
inline const QString Nothing = QStringLiteral("nothing");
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

// Whether an outcome line is one of the forms above (draws: and "nothing"
// are told apart by the caller).
inline bool IsEventLine(const QString& line)
{
    static const QRegularExpression forms(QStringLiteral(
        "^(box \".*\"( style \\d+)?|error \\d+ line \\d+|beep|delay \\d+)$"));
    return forms.match(line).hasMatch();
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
            if (body.startsWith(ExampleMark))
                i = ReadBlock(i);
            else {
                if (body.startsWith(OutcomeMark))
                    Fault(i, QStringLiteral("\"Outcome:\" outside an example"));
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

    // Reads the block whose "Example:" line is at index; returns the index
    // of the first line after it.
    qsizetype ReadBlock(qsizetype index)
    {
        static const QRegularExpression head(QStringLiteral("^( *)Example: ([a-z0-9-]+)$"));
        const auto match = head.match(lines[index]);
        if (!match.hasMatch()) {
            Fault(index, QStringLiteral("an example needs \"Example: NAME\", NAME in a-z, 0-9 and -"));
            return index + 1;
        }
        const QString base = match.captured(1);
        const QString deeper = base + QString(Step, u' ');
        GuideExample example;
        example.name = match.captured(2);
        example.line = int(index + 1);
        if (names.contains(example.name))
            Fault(index, QStringLiteral("the name %1 is used twice").arg(example.name));
        names.insert(example.name);

        qsizetype i = index + 1;
        bool good = true;
        for (; i < lines.size() && lines[i] != base + OutcomeMark; ++i) {
            if (lines[i].trimmed().startsWith(ExampleMark) || lines[i].trimmed().startsWith(OutcomeMark)) {
                Fault(i, QStringLiteral("the program of %1 has no \"Outcome:\" at its depth").arg(example.name));
                return i;
            }
            if (IsBlank(lines[i]))
                example.program.append(QString());
            else if (lines[i].startsWith(deeper))
                example.program.append(lines[i].mid(deeper.size()));
            else {
                Fault(i, QStringLiteral("a program line of %1 is not indented 4 blanks").arg(example.name));
                good = false;
            }
        }
        if (i == lines.size()) {
            Fault(index, QStringLiteral("%1 has no \"Outcome:\"").arg(example.name));
            return i;
        }
        if (example.program.isEmpty() || example.program.first().isEmpty() || example.program.last().isEmpty()) {
            Fault(index, QStringLiteral("%1 has no program, or blank lines around it").arg(example.name));
            good = false;
        }

        const qsizetype outcome = i++;
        bool nothing = false;
        int lineCount = 0;
        for (; i < lines.size() && !IsBlank(lines[i]) && lines[i].startsWith(deeper); ++i, ++lineCount) {
            const QString line = lines[i].mid(deeper.size());
            if (line.startsWith(DrawsMark)) {
                if (!example.drawing.isEmpty() || line.mid(DrawsMark.size()).trimmed().isEmpty()) {
                    Fault(i, QStringLiteral("%1 needs one draws: line with a description").arg(example.name));
                    good = false;
                }
                example.drawing = line.mid(DrawsMark.size()).trimmed();
            } else if (line == Nothing) {
                nothing = true;
            } else if (IsEventLine(line)) {
                example.events.append(line);
            } else {
                Fault(i, QStringLiteral("cannot read the outcome line \"%1\"").arg(line));
                good = false;
            }
        }
        if (lineCount == 0 || (nothing && (lineCount != 1 + (example.drawing.isEmpty() ? 0 : 1)))) {
            Fault(outcome, QStringLiteral("%1 needs outcome lines, and \"nothing\" stands alone").arg(example.name));
            good = false;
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
