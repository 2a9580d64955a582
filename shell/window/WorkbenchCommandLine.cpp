/*
 * Turns the process's arguments into a result that says either to open the window, perhaps with a
 * file, or what to print and which code to end with. Qt's own options are taken out first, because
 * the parser would refuse them as unknown; the rest is then parsed. QtOptionValue looks up those
 * same options in the untouched list. Both paths share one table and must agree on which options
 * use up the argument after them.
 */
#include "shell/window/WorkbenchCommandLine.h"

#include "files/NameBytes.h"
#include "packaging/AppIdentity.h"

#include <QCommandLineParser>

#include <array>

namespace {
constexpr int UsageError = 2;

const QString Usage = QStringLiteral(
    "Usage: qzpp [options] [FILE]\n"
    "The QZ++ workbench: type a program, Compile, and watch it draw.\n"
    "\n"
    "Options:\n"
    "  -h, --help     Prints this usage and ends.\n"
    "  -v, --version  Prints the version and ends.\n"
    "\n"
    "Arguments:\n"
    "  FILE           A project (.qz) to open at start, as Open Project would.\n");

// Qt's own command-line options, with one dash or two, which the
// application object takes out of the arguments later: they are left to
// it, not refused here.
struct QtOption {
    const char* name;
    bool takesValue;  // the argument that follows is the option's
};
constexpr std::array QtOptions = {
    QtOption{"platform", true}, QtOption{"platformpluginpath", true}, QtOption{"platformtheme", true},
    QtOption{"plugin", true}, QtOption{"qwindowgeometry", true}, QtOption{"geometry", true},
    QtOption{"qwindowtitle", true}, QtOption{"title", true}, QtOption{"qwindowicon", true},
    QtOption{"icon", true}, QtOption{"display", true}, QtOption{"style", true},
    QtOption{"stylesheet", true}, QtOption{"session", true}, QtOption{"qmljsdebugger", true},
    QtOption{"name", true}, QtOption{"visual", true}, QtOption{"reverse", false},
    QtOption{"widgetcount", false}, QtOption{"nograb", false}, QtOption{"dograb", false},
    QtOption{"sync", false}, QtOption{"testability", false},
};

// Matches with the dashes and any "=value" taken off: "--platform=x" and "-platform" both find
// "platform". The result points into the static table, or is null for a plain argument or an
// option that is not Qt's.
const QtOption* FindQtOption(const QString& argument)
{
    if (!argument.startsWith(u'-'))
        return nullptr;
    const QString name = argument.mid(argument.startsWith(QStringLiteral("--")) ? 2 : 1).section(u'=', 0, 0);
    for (const QtOption& option : QtOptions)
        if (name == QLatin1String(option.name))
            return &option;
    return nullptr;
}

QStringList WithoutQtOptions(const QStringList& arguments)
{
    // The program's name is kept in front because the parser skips the first argument.
    QStringList kept = arguments.mid(0, 1);
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QStringLiteral("--")) {
            // The "--" itself is kept too, so the parser takes all that follows as files, even
            // names that begin with a dash.
            kept += arguments.mid(i);
            break;
        }
        // An option's separate value goes with it: "-style fusion a.qz" leaves only "a.qz", while
        // after "-style=fusion" nothing more is skipped.
        const QtOption* option = FindQtOption(argument);
        if (!option)
            kept.append(argument);
        else if (option->takesValue && !argument.contains(u'='))
            ++i;
    }
    return kept;
}

WorkbenchCommandLine Refused(const QString& why)
{
    // startWindow stays false, which tells the caller to print and end.
    WorkbenchCommandLine line;
    line.exitCode = UsageError;
    line.standardError = QStringLiteral("qzpp: ") + why + u'\n' + Usage;
    return line;
}
}

WorkbenchCommandLine ReadWorkbenchCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, QString());
    parser.addOption(help);
    parser.addOption(version);
    parser.addPositionalArgument(QStringLiteral("FILE"), QString());
    // parse() only reports a failure, where process() would print and end the process itself, and
    // it needs no application object.
    if (!parser.parse(WithoutQtOptions(arguments)))
        return Refused(parser.errorText());
    WorkbenchCommandLine line;
    // Help wins over version, and either one wins over a surplus of files.
    if (parser.isSet(help)) {
        line.standardOutput = Usage;
        return line;
    }
    if (parser.isSet(version)) {
        line.standardOutput = QStringLiteral("qzpp ") + QString::fromLatin1(AppIdentity::Version) + u'\n';
        return line;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return Refused(QStringLiteral("one FILE at most, not %1").arg(files.size()));
    line.startWindow = true;
    // value(0) gives an empty string when no file was named.
    line.file = files.value(0);
    return line;
}

WorkbenchCommandLine ReadWorkbenchCommandLine(int argc, const char* const* argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(NameBytes::Decode(QByteArray(argv[i])));
    return ReadWorkbenchCommandLine(arguments);
}

QString QtOptionValue(const QStringList& arguments, const QString& name)
{
    QString value;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QStringLiteral("--"))
            break;
        const QtOption* option = FindQtOption(argument);
        if (!option || !option->takesValue)
            continue;
        const bool joined = argument.contains(u'=');
        // A later match overwrites an earlier one. Only the first "=" separates, so "-title=a=b"
        // gives "a=b"; a value missing at the end of the list reads as empty.
        if (name == QLatin1String(option->name))
            value = joined ? argument.section(u'=', 1) : arguments.value(i + 1);
        // Steps over the value for other options too, so that a value spelt like an option is not
        // taken for one.
        if (!joined)
            ++i;
    }
    return value;
}
