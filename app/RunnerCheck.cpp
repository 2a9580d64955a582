#include "app/RunnerCheck.h"

#include "app/RunnerExit.h"
#include "app/RunnerOptions.h"
#include "app/RunnerOutput.h"
#include "app/RunnerSources.h"
#include "checker/FixCheck.h"
#include "checker/ProgramChecker.h"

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

QByteArray FindingLine(const QString& file, const Finding& finding, const char* kind, const QString& text)
{
    return QStringLiteral("%1:%2:%3: %4: %5")
        .arg(file).arg(finding.line).arg(finding.column).arg(QLatin1String(kind), OneLine(text))
        .toUtf8();
}

// One file's findings, a line's at a time: each finding, an error's mend
// as a note of the same place, as compilers do, and with fixes asked for
// each fix that holds. A fix is weighed against the other findings of its
// line, so a line's findings are written once the check has left it.
class FileReport {
public:
    FileReport(const QString& file, const QString& source, bool fixes, RunnerOutput& output)
        : file(file), source(source), fixes(fixes), output(output)
    {
    }

    bool Take(const Finding& finding)
    {
        if (!line.isEmpty() && line.first().line != finding.line && !Flush())
            return false;
        line.append(finding);
        return true;
    }

    bool Flush()
    {
        bool written = true;
        for (const Finding& finding : line) {
            const bool error = finding.kind == Finding::Error;
            written = written && output.WriteLine(FindingLine(file, finding, error ? "error" : "note", finding.text));
            if (!finding.mend.isEmpty())
                written = written && output.WriteLine(FindingLine(file, finding, "note", finding.mend));
            if (fixes && finding.fix && FixHolds(source, finding, line))
                written = written && output.WriteLine(FindingLine(file, finding, "fix", *finding.fix));
        }
        line.clear();
        return written;
    }

private:
    const QString& file;
    const QString& source;
    const bool fixes;
    RunnerOutput& output;
    QList<Finding> line;
};

} // namespace

int CheckMode::Run(const RunnerOptions& options)
{
    QStringList sources;
    if (const Failure failure = ReadRunnerSources(options, sources))
        return RunnerExit::Refuse(failure.Reason());

    RunnerOutput output;
    bool predicted = false;
    // Each line's findings are written as the check leaves the line: none
    // is kept longer.
    for (qsizetype i = 0; i < sources.size(); ++i) {
        FileReport report(options.files[i], sources[i], options.fixes, output);
        const bool written = CheckProgram(sources[i], [&](const Finding& finding) {
            predicted = predicted || finding.kind == Finding::Error;
            return report.Take(finding);
        });
        if (!written || !report.Flush())
            return RunnerExit::RefuseOutput(output.FirstFailure().Reason());
        sources[i] = QString();
    }
    if (!output.Flush())
        return RunnerExit::RefuseOutput(output.FirstFailure().Reason());
    return predicted ? RunnerExit::Reported : RunnerExit::Clean;
}
