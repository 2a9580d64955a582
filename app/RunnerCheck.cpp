#include "app/RunnerCheck.h"

#include "app/RunnerOptions.h"
#include "app/RunnerOutput.h"
#include "app/RunnerSources.h"
#include "engine/ProgramChecker.h"

#include <cstdio>

namespace {

constexpr int ExitClean = 0;
constexpr int ExitPredicted = 1;
constexpr int ExitFailed = 2;

int Refuse(const QString& message)
{
    std::fprintf(stderr, "qzpp-run: %s\n", message.toLocal8Bit().constData());
    return ExitFailed;
}

// One finding a line: a line break in a quoted piece of the program would
// cut it in two.
QString OneLine(QString text)
{
    for (QChar& c : text)
        if (c == u'\r' || c == u'\n')
            c = u' ';
    return text;
}

QByteArray FindingLine(const QString& file, const Finding& finding)
{
    return QStringLiteral("%1:%2:%3: %4: %5")
        .arg(file).arg(finding.line).arg(finding.column)
        .arg(finding.kind == Finding::Error ? QStringLiteral("error") : QStringLiteral("note"), OneLine(finding.text))
        .toUtf8();
}

} // namespace

bool CheckMode::Wanted(const QStringList& arguments)
{
    return arguments.mid(1).contains(QLatin1String(Option));
}

int CheckMode::Run(const QStringList& arguments)
{
    QStringList rest = arguments;
    rest.removeAll(QLatin1String(Option));
    const RunnerCommandLine commandLine = ReadRunnerCommandLine(rest);
    RunnerOutput output;
    switch (commandLine.outcome) {
    case RunnerCommandLine::UsageError:
        return Refuse(commandLine.text);
    case RunnerCommandLine::PrintHelp:
    case RunnerCommandLine::PrintVersion:
        output.WriteLine(commandLine.text.chopped(1).toUtf8());
        return output.Flush() ? ExitClean : Refuse(output.Failure());
    case RunnerCommandLine::Run:
        break;
    }
    const RunnerOptions& options = commandLine.options;
    if (!options.png.isEmpty())
        return Refuse(QStringLiteral("--check draws nothing, so it writes no PNG: leave out --png."));

    // Every file is read before any is checked, so a missing one checks nothing.
    QStringList sources;
    for (const QString& name : options.files) {
        RunnerSource source = ReadRunnerSource(name, options.encoding, options.raw);
        if (!source.text)
            return Refuse(source.failure);
        sources.append(std::move(*source.text));
    }

    bool predicted = false;
    for (qsizetype i = 0; i < sources.size(); ++i) {
        for (const Finding& finding : CheckProgram(sources[i])) {
            predicted = predicted || finding.kind == Finding::Error;
            if (!output.WriteLine(FindingLine(options.files[i], finding)))
                return Refuse(QStringLiteral("cannot write to standard output: %1").arg(output.Failure()));
        }
        sources[i] = QString();
    }
    if (!output.Flush())
        return Refuse(QStringLiteral("cannot write to standard output: %1").arg(output.Failure()));
    return predicted ? ExitPredicted : ExitClean;
}
