/*
 * Hands the programs named on the command line to the checker and prints a line for each finding.
 * Run sorts options from file names, reads and decodes the files, then checks them in the order
 * named and writes one report per file. Findings go to standard output and refusals to standard
 * error, while the exit status tells whether an error was predicted.
 */
#include "app/CheckMode.h"

#include "engine/ProgramChecker.h"
#include "files/ProjectFormat.h"

#include <QFile>
#include <cstdio>

namespace {

constexpr int ExitClean = 0;
constexpr int ExitPredicted = 1;
constexpr int ExitUsage = 2;

const char* const Usage = "usage: qzpp-run --check [--raw] FILE [FILE ...]";

int Refuse(const QString& message)
{
    std::fprintf(stderr, "qzpp-run: %s\n", message.toLocal8Bit().constData());
    return ExitUsage;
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

QByteArray Report(const QString& file, const QList<Finding>& findings)
{
    QString out;
    for (const Finding& finding : findings) {
        out += QStringLiteral("%1:%2:%3: %4: %5\n")
                   .arg(file).arg(finding.line).arg(finding.column)
                   .arg(finding.kind == Finding::Error ? QStringLiteral("error") : QStringLiteral("note"),
                        OneLine(finding.text));
    }
    return out.toUtf8();
}

bool WriteOut(const QByteArray& bytes)
{
    // An empty report passes, as zero bytes are asked for and zero written. The flush makes a full
    // disk show here, while the status can still tell of it.
    return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size())
        && std::fflush(stdout) == 0;
}

} // namespace

bool CheckMode::Wanted(const QStringList& arguments)
{
    return arguments.mid(1).contains(QLatin1String(Option));
}

int CheckMode::Run(const QStringList& arguments)
{
    bool raw = false;
    QStringList files;
    for (const QString& arg : arguments.mid(1)) {
        if (arg == QLatin1String(Option))
            continue;
        // Only a double dash marks an option, so -x is taken as a file name.
        if (arg == u"--raw")
            raw = true;
        else if (arg.startsWith(u"--"))
            return Refuse(QStringLiteral("unknown option %1 with --check; %2").arg(arg, QLatin1String(Usage)));
        else
            files.append(arg);
    }
    if (files.isEmpty())
        return Refuse(QLatin1String(Usage));

    // Every file is read before any is checked, so a missing one checks nothing.
    QStringList sources;
    for (const QString& name : files) {
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly))
            return Refuse(QStringLiteral("cannot read %1: %2").arg(name, file.errorString()));
        const QString text = ProjectFormat::Decode(file.readAll());
        sources.append(raw ? text : ProjectFormat::NormaliseLineBreaks(text));
    }

    bool predicted = false;
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QList<Finding> findings = CheckProgram(sources[i]);
        // Notes do not count: a file with notes alone leaves the exit status at 0.
        for (const Finding& finding : findings)
            predicted = predicted || finding.kind == Finding::Error;
        if (!WriteOut(Report(files[i], findings)))
            return Refuse(QStringLiteral("cannot write the findings to standard output"));
    }
    return predicted ? ExitPredicted : ExitClean;
}
