#include "app/RunnerOptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <algorithm>
#include <iterator>

namespace {

const QString Synopsis = QStringLiteral("Usage: qzpp-run [options] FILE [FILE ...]");
const QString SeeHelp = QStringLiteral("; qzpp-run --help lists the options.");

struct EncodingName {
    const char* name;
    ProjectDecoder::Encoding encoding;
};
constexpr EncodingName Encodings[] = {
    {"windows-1252", ProjectDecoder::Encoding::Windows1252},
    {"utf-8", ProjectDecoder::Encoding::Utf8},
};

RunnerCommandLine Refused(const QString& why)
{
    RunnerCommandLine line;
    line.outcome = RunnerCommandLine::UsageError;
    line.text = (why.isEmpty() ? Synopsis : why + u' ' + Synopsis) + SeeHelp;
    return line;
}

} // namespace

RunnerCommandLine ReadRunnerCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Runs QZ++ project files as the workbench's Compile runs them, without a window.\n"
        "Standard output has one JSON object a line: run before each file, message for\n"
        "every box, beep, and delay for every pause. Several files run in turn, as Run,\n"
        "Stop, Run ... in one workbench.\n"
        "Exit status: 0 when no error was reported, 1 when one was, 2 for a usage, file\n"
        "or output error."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption png(QStringLiteral("png"),
        QStringLiteral("Write the canvas after the last run as a PNG file (498 by 261 pixels)."),
        QStringLiteral("OUT.png"));
    const QCommandLineOption noDelay(QStringLiteral("no-delay"),
        QStringLiteral("Record pauses without waiting."));
    const QCommandLineOption raw(QStringLiteral("raw"),
        QStringLiteral("Run the text with its line breaks as they are in the file, instead of every "
                       "line break a CR LF as the editor holds them."));
    const QCommandLineOption encoding(QStringLiteral("encoding"),
        QStringLiteral("How the files' bytes are read: windows-1252 (the project format, the default) "
                       "or utf-8."),
        QStringLiteral("NAME"), QStringLiteral("windows-1252"));
    parser.addOptions({png, noDelay, raw, encoding});
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("A project file to run."),
                                 QStringLiteral("FILE [FILE ...]"));

    if (!parser.parse(arguments))
        return Refused(parser.errorText());
    RunnerCommandLine line;
    if (parser.isSet(help)) {
        line.outcome = RunnerCommandLine::PrintHelp;
        // Its first line names the program as it is typed, not by its path.
        line.text = parser.helpText();
        line.text.replace(0, line.text.indexOf(u'\n'), Synopsis);
        return line;
    }
    if (parser.isSet(version)) {
        line.outcome = RunnerCommandLine::PrintVersion;
        line.text = QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion() + u'\n';
        return line;
    }
    RunnerOptions& options = line.options;
    options.png = parser.value(png);
    if (parser.isSet(png) && options.png.isEmpty())
        return Refused(QStringLiteral("--png needs a file name."));
    options.sleeps = !parser.isSet(noDelay);
    options.raw = parser.isSet(raw);
    const QString encodingName = parser.value(encoding).toLower();
    const auto known = std::find_if(std::begin(Encodings), std::end(Encodings),
                                    [&](const EncodingName& e) { return encodingName == QLatin1String(e.name); });
    if (known == std::end(Encodings))
        return Refused(QStringLiteral("Unknown encoding '%1': use windows-1252 or utf-8.").arg(parser.value(encoding)));
    options.encoding = known->encoding;
    options.files = parser.positionalArguments();
    if (options.files.isEmpty())
        return Refused(QString());
    return line;
}
