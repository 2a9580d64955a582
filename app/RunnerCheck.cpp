#include "app/RunnerCheck.h"

#include "app/RunnerExit.h"
#include "app/RunnerOptions.h"
#include "app/RunnerOutput.h"
#include "app/RunnerSources.h"
#include "engine/ProgramChecker.h"

namespace {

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

int CheckMode::Run(const RunnerOptions& options)
{
    QStringList sources;
    if (const Failure failure = ReadRunnerSources(options, sources))
        return RunnerExit::Refuse(failure.Reason());

    RunnerOutput output;
    bool predicted = false;
    // Each finding is written as the check makes it: none is kept.
    for (qsizetype i = 0; i < sources.size(); ++i) {
        const bool written = CheckProgram(sources[i], [&](const Finding& finding) {
            predicted = predicted || finding.kind == Finding::Error;
            return output.WriteLine(FindingLine(options.files[i], finding));
        });
        if (!written)
            return RunnerExit::RefuseOutput(output.FirstFailure().Reason());
        sources[i] = QString();
    }
    if (!output.Flush())
        return RunnerExit::RefuseOutput(output.FirstFailure().Reason());
    return predicted ? RunnerExit::Reported : RunnerExit::Clean;
}
