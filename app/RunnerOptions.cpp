/*
 * Turns the command line into RunnerOptions, driven by the one table Options.
 * ReadRunnerCommandLine declares the table's rows to Qt's parser, answers help and version,
 * settles the mode, then calls take for each option given and checks the whole with Mismatch.
 * FileRunArguments goes the other way: it asks each row's give what a file's own run must be told.
 * HelpText and the refusals take their names from the same rows, so an option is added or changed
 * in one place.
 */
#include "app/RunnerOptions.h"

#include "files/Failure.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

namespace {

const QString Synopsis = QStringLiteral("Usage: qzpp-run [options] FILE [FILE ...]");
// Begins with a semicolon because Refused puts it straight after the synopsis.
const QString SeeHelp = QStringLiteral("; qzpp-run --help lists the options.");

struct EncodingName {
    const char* name;
    ProjectDecoder::Encoding encoding;
};
// The names must be in lower case: --encoding lowers what was typed before it compares.
constexpr EncodingName Encodings[] = {
    {"windows-1252", ProjectDecoder::Encoding::Windows1252},
    {"utf-8", ProjectDecoder::Encoding::Utf8},
};

// Which modes an option goes with, as bits.
using Modes = unsigned;
// The bit's place is the mode's number, so a row's modes can be joined with | and tested against
// Bit(mode).
constexpr Modes InRun = 1u << unsigned(RunnerOptions::Mode::Run);
constexpr Modes InCheck = 1u << unsigned(RunnerOptions::Mode::Check);
constexpr Modes InEach = 1u << unsigned(RunnerOptions::Mode::Each);
constexpr Modes Everywhere = InRun | InCheck | InEach;

Modes Bit(RunnerOptions::Mode mode) { return 1u << unsigned(mode); }

// The help's sections, in the order it shows them.
// Internal rows are a class run's own and never shown.
enum Section { General, Copies, Class, Check, Internal };
// Indexed by Section, so the order must be the enum's. Internal has no heading, which is why
// HelpText must stop at Check.
const char* const SectionHeadings[] = {
    "Options:",
    "The drawing's other copies:",
    "A class at once: qzpp-run --each --out-dir DIR [-j N] [options] FILE [FILE ...]",
    "A check: qzpp-run --check [--fixes] [--raw] [--encoding NAME] FILE [FILE ...]",
};

// What taking an option's value into the options says: none when the
// value is right, else the usage error's reason.
using Take = Failure (*)(RunnerOptions&, const QString& value);
// What a class run hands each file's own run of an option it was given:
// nothing (the batch keeps it), or the option with its value (the empty
// text for an option without one). nullptr: never handed on.
using Give = std::optional<QString> (*)(const RunnerOptions&);
// An optional holding an empty text is still a value, which is how an option without a value is
// handed on; Withheld is the optional that holds nothing.
std::optional<QString> Handed(QString value = QString()) { return value; }
std::optional<QString> Withheld() { return std::nullopt; }

// A row needs a short name, a long one or both. One with a give needs the long one, since
// FileRunArguments writes only that. take is called without a test, so it must be set even where
// there is nothing to store.
struct OptionRow {
    const char* shortName;   // or nullptr
    const char* name;
    const char* valueName;   // nullptr for an option without a value
    Modes modes;
    Section section;
    const char* description;
    Take take;
    Give give;
};

Failure Fine() { return Failure::None(); }

// None for a text that is not wholly a number, that overflows an int or that lies outside least to
// most, both included: with 1 to 8, 8 passes while 9 and 2x do not.
std::optional<int> WholeNumber(const QString& text, int least, int most)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok && n >= least && n <= most ? std::optional<int>(n) : std::nullopt;
}

// Every option of every mode. Help and version are answered before any
// other option is looked at.
const OptionRow Options[] = {
    {"h", "help", nullptr, Everywhere, General, "Displays help on commandline options.",
     [](RunnerOptions&, const QString&) { return Fine(); },
     nullptr},
    {"v", "version", nullptr, Everywhere, General, "Displays version information.",
     [](RunnerOptions&, const QString&) { return Fine(); },
     nullptr},
    {nullptr, "png", "OUT.png", InRun, General,
     "Write the canvas after the last run as a PNG file (498 by 261 pixels).",
     [](RunnerOptions& o, const QString& v) {
         // Stored even when it is then refused: Refused answers with a new command line, so
         // half-filled options never reach the caller.
         o.png = v;
         return v.isEmpty() ? Failure::Because(QStringLiteral("--png needs a file name.")) : Fine();
     },
     nullptr},
    {nullptr, "no-delay", nullptr, InRun | InEach, General, "Record pauses without waiting.",
     [](RunnerOptions& o, const QString&) {
         // The option is kept the other way round, as whether to sleep, so its give hands it on
         // when sleeps is false.
         o.sleeps = false;
         return Fine();
     },
     [](const RunnerOptions& o) { return o.sleeps ? Withheld() : Handed(); }},
    {nullptr, "steps", nullptr, InRun, General,
     "Print a line before each statement is carried out: its step number over the run, "
     "its line and its keyword.",
     [](RunnerOptions& o, const QString&) {
         o.steps = true;
         return Fine();
     },
     nullptr},
    {nullptr, "raw", nullptr, Everywhere, General,
     "Run the text with its line breaks as they are in the file, instead of every "
     "line break a CR LF as the editor holds them.",
     [](RunnerOptions& o, const QString&) {
         o.raw = true;
         return Fine();
     },
     [](const RunnerOptions& o) { return o.raw ? Handed() : Withheld(); }},
    {nullptr, "encoding", "NAME", Everywhere, General,
     "How the files' bytes are read: windows-1252 (the project format, the default) or utf-8.",
     [](RunnerOptions& o, const QString& v) {
         // UTF-8 and utf-8 are the same name; the refusal still quotes the value as it was typed.
         const QString lower = v.toLower();
         const auto known = std::find_if(std::begin(Encodings), std::end(Encodings),
                                         [&](const EncodingName& e) { return lower == QLatin1String(e.name); });
         if (known == std::end(Encodings))
             return Failure::Because(QStringLiteral("Unknown encoding '%1': use windows-1252 or utf-8.").arg(v));
         o.encoding = known->encoding;
         return Fine();
     },
     [](const RunnerOptions& o) {
         // The default encoding is not handed on, since a file's run reads windows-1252 when told
         // nothing.
         for (const EncodingName& e : Encodings)
             if (e.encoding == o.encoding && e.encoding != ProjectDecoder::Encoding::Windows1252)
                 return Handed(QLatin1String(e.name));
         return Withheld();
     }},
    {nullptr, "scale", "N", InRun | InEach, Copies,
     "With --png: the picture N times as large (1 to 8), its circles and texts drawn at that size.",
     [](RunnerOptions& o, const QString& v) {
         const auto n = WholeNumber(v, 1, RunnerOptions::MaxScale);
         if (!n)
             return Failure::Because(
                 QStringLiteral("--scale takes a whole number from 1 to %1, not %2").arg(RunnerOptions::MaxScale).arg(v));
         o.scale = *n;
         return Fine();
     },
     [](const RunnerOptions& o) { return o.scale != 1 ? Handed(QString::number(o.scale)) : Withheld(); }},
    {nullptr, "svg", "OUT.svg", InRun, Copies, "Write the drawing as SVG.",
     [](RunnerOptions& o, const QString& v) {
         o.svg = v;
         return v.isEmpty() ? Failure::Because(QStringLiteral("--svg needs a file name.")) : Fine();
     },
     nullptr},
    {nullptr, "each", nullptr, InEach, Class,
     "Run every FILE in a workbench of its own and write DIR/NAME.png, DIR/NAME.jsonl, "
     "DIR/index.html, a page of them all, and DIR/summary.csv and DIR/summary.json. A FILE that is "
     "a folder is a class: every .qz file in it and its subfolders, the outputs in the same "
     "subfolders of DIR. The exit status is the worst of the files'.",
     [](RunnerOptions&, const QString&) { return Fine(); },
     nullptr},
    {nullptr, "out-dir", "DIR", InEach, Class, "Where they go (made when missing).",
     [](RunnerOptions& o, const QString& v) {
         o.outDir = v;
         return v.isEmpty() ? Failure::Because(QStringLiteral("--out-dir needs a folder name.")) : Fine();
     },
     nullptr},
    {"j", nullptr, "N", InEach, Class, "How many run at once; the number of processors by default.",
     [](RunnerOptions& o, const QString& v) {
         // The least is 1, which leaves 0 to mean that -j was not given; ReadRunnerCommandLine
         // fills that in at the end.
         const auto n = WholeNumber(v, 1, 1024);
         if (!n)
             return Failure::Because(QStringLiteral("-j takes a whole number from 1 to 1024, not %1").arg(v));
         o.jobs = *n;
         return Fine();
     },
     nullptr},
    {nullptr, "timeout", "SECONDS", InEach, Class,
     "End a file's run after that long, as Stop does, and mark it timed out with what it had drawn; "
     "120 by default.",
     [](RunnerOptions& o, const QString& v) {
         bool ok = false;
         const double seconds = v.toDouble(&ok);
         if (!ok || !(seconds > 0) || seconds > RunnerOptions::MaxTimeoutSeconds)
             return Failure::Because(QStringLiteral("--timeout takes a number of seconds above 0 and up to %1, not %2")
                                               .arg(RunnerOptions::MaxTimeoutSeconds).arg(v));
         // Cut down to whole milliseconds but never to 0: 2.5 gives 2500, and 0.0004 gives 1. The
         // upper bound checked above must keep the product within an int.
         o.timeoutMs = std::max(1, int(seconds * 1000));
         return Fine();
     },
     nullptr},
    {nullptr, "expect", "TASK.qz", InEach, Class,
     "Run the model program TASK.qz once and mark every file against it: how much of its drawing "
     "matches the model's, a picture of the difference, and whether its boxes are the model's.",
     [](RunnerOptions& o, const QString& v) {
         o.expect = v;
         return v.isEmpty() ? Failure::Because(QStringLiteral("--expect needs a file name.")) : Fine();
     },
     nullptr},
    {nullptr, "as-class-file", "FD", InRun, Internal,
     "A class run's own: run the one FILE from the open descriptor FD, its events bounded and synced.",
     [](RunnerOptions& o, const QString& v) {
         // 0 is a descriptor like any other, so it is allowed here; a value of 0 or more in
         // classSourceFd is what marks a class run's file.
         const auto n = WholeNumber(v, 0, 1 << 20);
         if (!n)
             return Failure::Because(QStringLiteral("--as-class-file takes a descriptor, not %1").arg(v));
         o.classSourceFd = *n;
         return Fine();
     },
     nullptr},
    {nullptr, "check", nullptr, InCheck, Check,
     "Run nothing: print what Compile would report and the editor's notes, "
     "FILE:LINE:COLUMN: error|note: TEXT, each file as in a fresh workbench. "
     "Exit status 1 when an error is predicted.",
     [](RunnerOptions&, const QString&) { return Fine(); },
     nullptr},
    {nullptr, "fixes", nullptr, InCheck, Check,
     "With --check: after a finding whose mend is a change of its line, and that checks clean once made, "
     "FILE:LINE:COLUMN: fix: TEXT, TEXT being the whole line as it should read.",
     [](RunnerOptions& o, const QString&) {
         o.fixes = true;
         return Fine();
     },
     nullptr},
};

// The short name comes first, which is the order the help shows. A row without a long name, such
// as -j, gives its short one alone.
QStringList Names(const OptionRow& row)
{
    QStringList names;
    if (row.shortName)
        names << QLatin1String(row.shortName);
    if (row.name)
        names << QLatin1String(row.name);
    return names;
}

// How the help shows an option: "-h, --help", "--png <OUT.png>", "-j <N>".
QString Shown(const OptionRow& row)
{
    QStringList shown;
    // The length decides the dashes, so a long name of a single letter would be shown as a short
    // one.
    for (const QString& name : Names(row))
        shown << QString(name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    QString text = shown.join(QStringLiteral(", "));
    if (row.valueName)
        text += QStringLiteral(" <%1>").arg(QLatin1String(row.valueName));
    return text;
}

// The one name that a refusal uses: the long one where there is one, so -h is called --help.
QString OptionName(const OptionRow& row)
{
    return row.name ? QStringLiteral("--") + QLatin1String(row.name) : QStringLiteral("-") + QLatin1String(row.shortName);
}

// The words of text laid out in lines of at most width characters, each
// after indent blanks; the first line's indent is the caller's.
QString Wrapped(const QString& text, qsizetype indent, qsizetype width)
{
    QString out;
    // Counts the characters already on the current line, the indent included; the caller must have
    // filled the first line up to indent.
    qsizetype column = indent;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        // The 1 is the blank before the word. With a width of 80, a word of 10 characters still
        // fits at column 69 and moves to the next line at 70. A line that holds no word yet is
        // never broken, so a word wider than the space stays whole and sticks out.
        if (column > indent && column + 1 + word.size() > width) {
            out += u'\n' + QString(indent, u' ');
            column = indent;
        } else if (column > indent) {
            out += u' ';
            ++column;
        }
        out += word;
        column += word.size();
    }
    return out;
}

QString HelpText()
{
    // Where the descriptions begin, counted in characters from the line's start.
    constexpr qsizetype Column = 21;
    constexpr qsizetype Width = 80;
    QString help = Synopsis + QStringLiteral(
        "\nRuns QZ++ project files as the workbench's Compile runs them, without a window.\n"
        "Standard output has one JSON object a line: run before each file, message for\n"
        "every box, beep, and delay for every pause. Several files run in turn, as Run,\n"
        "Stop, Run ... in one workbench.\n"
        "Exit status: 0 when no error was reported, 1 when one was, 2 for a usage, file\n"
        "or output error.\n");
    // Ends at Check, which keeps the Internal rows out of the help and the index within
    // SectionHeadings.
    for (int section = General; section <= Check; ++section) {
        help += u'\n' + QLatin1String(SectionHeadings[section]) + u'\n';
        for (const OptionRow& row : Options) {
            if (row.section != section)
                continue;
            const QString shown = QStringLiteral("  ") + Shown(row);
            // At least two blanks must part the option from its description. "  --encoding <NAME>"
            // has 19 characters and is filled up to 21; "  --timeout <SECONDS>" has 21, so its
            // description starts on the next line, under the others.
            help += shown.size() < Column - 1 ? shown.leftJustified(Column) : shown + u'\n' + QString(Column, u' ');
            help += Wrapped(QLatin1String(row.description), Column, Width) + u'\n';
        }
        if (section == General)
            help += QStringLiteral("\nArguments:\n  FILE               A project file to run.\n");
    }
    return help;
}

// Makes the answer to every usage error: the reason, the synopsis and where to find more. An empty
// reason, as Mismatch gives when no file is named, leaves the synopsis to speak alone.
RunnerCommandLine Refused(const QString& why)
{
    RunnerCommandLine line;
    line.outcome = RunnerCommandLine::UsageError;
    line.text = (why.isEmpty() ? Synopsis : why + u' ' + Synopsis) + SeeHelp;
    return line;
}

// Indexed by the mode's number, so the order must be that of RunnerOptions::Mode. A plain run has
// no option that asks for it, hence the empty name.
const QString ModeNames[] = {QString(), QStringLiteral("--check"), QStringLiteral("--each")};

// Why an option does not go with the mode asked for.
QString Misplaced(const OptionRow& row, RunnerOptions::Mode mode)
{
    // With a mode asked for, that mode is named: --png with --each gives "--png does not go with
    // --each." In a plain run there is none to name, so the line tells which mode the option
    // needs: --fixes alone gives "--fixes goes only with --check."
    if (mode != RunnerOptions::Mode::Run)
        return QStringLiteral("%1 does not go with %2.").arg(OptionName(row), ModeNames[int(mode)]);
    return QStringLiteral("%1 goes only with %2.").arg(OptionName(row), row.modes & InEach ? ModeNames[2] : ModeNames[1]);
}

// What the options ask for together, once each is right on its own.
Failure Mismatch(const RunnerOptions& options)
{
    if (options.files.isEmpty())
        return Failure::Because(QString());
    // Judged by the value and not by whether the option was given, so --scale 1 passes without
    // --png.
    if (options.mode == RunnerOptions::Mode::Run && options.scale != 1 && options.png.isEmpty())
        return Failure::Because(QStringLiteral("--scale needs --png"));
    // One descriptor stands for one source, so a second FILE would have nothing to be read from.
    if (options.classSourceFd >= 0 && options.files.size() != 1)
        return Failure::Because(QStringLiteral("--as-class-file runs one FILE"));
    if (options.mode == RunnerOptions::Mode::Each && options.outDir.isEmpty())
        return Failure::Because(QStringLiteral("--each needs --out-dir DIR."));
    return Failure::None();
}

} // namespace

RunnerCommandLine ReadRunnerCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    // Kept in step with Options: declared[i] belongs to Options[i], and the loop that takes the
    // values below relies on it.
    std::vector<QCommandLineOption> declared;
    for (const OptionRow& row : Options) {
        declared.emplace_back(Names(row));
        // The value's name is what makes the parser expect a value. It has to be set before
        // addOption, which keeps a copy.
        if (row.valueName)
            declared.back().setValueName(QLatin1String(row.valueName));
        parser.addOption(declared.back());
    }
    // parse only reports an error, where process would print it and end the program itself; here
    // the caller decides how to end.
    if (!parser.parse(arguments))
        return Refused(parser.errorText());

    RunnerCommandLine line;
    const auto isSet = [&](const char* name) { return parser.isSet(QLatin1String(name)); };
    // Answered before modes and values are looked at, so --help works beside a misplaced option or
    // a wrong value. An option the parser does not know has already been refused above.
    if (isSet("help")) {
        line.outcome = RunnerCommandLine::PrintHelp;
        line.text = HelpText();
        return line;
    }
    if (isSet("version")) {
        line.outcome = RunnerCommandLine::PrintVersion;
        // Ends in a line feed, as the help does, because RunnerExit::WithoutRunning takes the last
        // character off both.
        line.text = QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion() + u'\n';
        return line;
    }
    RunnerOptions& options = line.options;
    if (isSet("check") && isSet("each"))
        return Refused(QStringLiteral("--check and --each do not go together."));
    // Must be settled before the loop, which tests each option against it. This is why take does
    // nothing for --check and --each.
    options.mode = isSet("check") ? RunnerOptions::Mode::Check
                 : isSet("each")  ? RunnerOptions::Mode::Each
                                  : RunnerOptions::Mode::Run;
    // Goes in the table's order, not the command line's: of several wrong options, the one whose
    // row comes first is the one reported.
    for (std::size_t i = 0; i < std::size(Options); ++i) {
        const OptionRow& row = Options[i];
        if (!parser.isSet(declared[i]))
            continue;
        // Tested before take, so an option in the wrong mode is refused for its place even when
        // its value is wrong as well.
        if (!(row.modes & Bit(options.mode)))
            return Refused(Misplaced(row, options.mode));
        // The last of an option given more than once counts.
        const QStringList values = parser.values(declared[i]);
        // An option without a value has an empty list here, and last() must not be called on that.
        if (const Failure wrong = row.take(options, values.isEmpty() ? QString() : values.last()))
            return Refused(wrong.Reason());
    }
    // Has to come before Mismatch, which looks at the number of files.
    options.files = parser.positionalArguments();
    if (const Failure wrong = Mismatch(options))
        return Refused(wrong.Reason());
    // Still 0 when -j was not given. This is done in every mode, though only --each takes the
    // option.
    if (options.jobs == 0)
        options.jobs = std::max(1, QThread::idealThreadCount());
    return line;
}

// Gives the options alone, in the table's order and by their long names: --each with --scale 2 and
// --no-delay gives --no-delay --scale 2. The files and --png are not among them, and a plain run
// refuses a scale other than 1 without --png, so the caller has to add both.
QStringList FileRunArguments(const RunnerOptions& options)
{
    QStringList arguments;
    for (const OptionRow& row : Options) {
        if (!row.give)
            continue;
        // Tests whether there is a value at all, not whether it is empty: --raw is handed on with
        // an empty one.
        if (const std::optional<QString> value = row.give(options)) {
            arguments << QStringLiteral("--") + QLatin1String(row.name);
            // The value goes as an argument of its own, so blanks in it need no quoting in the
            // list.
            if (row.valueName)
                arguments << *value;
        }
    }
    return arguments;
}
