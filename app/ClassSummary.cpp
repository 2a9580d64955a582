/*
 * Turns the entries of a class run into a CSV table or a JSON document, one row or object per
 * entry in the order given. A value is taken only from the part of the entry that has it, such as
 * the run's facts or a program that ran; where that part is missing the CSV cell is empty, and the
 * JSON key is mostly left out. Each data cell of the CSV passes through Field at the end of its
 * row, which guards and quotes it.
 */
#include "app/ClassSummary.h"

#include "app/ClassEntry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// A field a spreadsheet takes as text: one that begins as a formula would
// (=, +, -, @, a tab or a CR) gets a leading ' so that it is never run;
// quoted when it holds a comma, a quote or a line break, its quotes doubled.
QString Field(const QString& text)
{
    QString field = text;
    // The guard comes before the quoting, so that the added ' stands inside the quotes: =A1,B1
    // becomes "'=A1,B1".
    if (!field.isEmpty() && ClassSummary::FormulaStarts.contains(field.front()))
        field.prepend(u'\'');
    if (!field.contains(u',') && !field.contains(u'"') && !field.contains(u'\n') && !field.contains(u'\r'))
        return field;
    // The inner quotes are doubled before the outer pair is added, or that pair would be doubled
    // too: a"b becomes "a""b".
    field.replace(u'"', QStringLiteral("\"\""));
    return u'"' + field + u'"';
}

// "2 at line 3; 13" : each error's code and line, the line left out where
// the error has none.
QString Errors(const RunFacts& run)
{
    QStringList errors;
    for (const RunFacts::Error& error : run.errors)
        errors << (error.line > 0 ? QStringLiteral("%1 at line %2").arg(error.code).arg(error.line) : QString::number(error.code));
    // errorCount may be larger than the list that was kept: with 25 counted and 20 kept, the cell
    // ends in "and 5 more".
    if (run.errorCount > run.errors.size())
        errors << QStringLiteral("and %1 more").arg(run.errorCount - run.errors.size());
    return errors.join(QStringLiteral("; "));
}

// Without run facts the cell stays empty, since a 0 would read as a run that had none.
QString Count(const ClassEntry& e, qint64 RunFacts::*field)
{
    return e.run ? QString::number((*e.run).*field) : QString();
}

} // namespace

QByteArray ClassSummary::Csv(const QList<ClassEntry>& entries, bool marked)
{
    // The cells of row below follow this order by position alone, so a new column has to go in at
    // the same place in both, and likewise in the two marked parts.
    QStringList header{"path", "title", "status", "reason", "errors", "error codes", "notes", "boxes", "beeps", "pause ms", "drawing steps"};
    if (marked)
        header << "match %" << "colour match %" << "same background" << "boxes as the model's" << "the model";
    QString csv = header.join(u',') + QStringLiteral("\r\n");
    for (const ClassEntry& e : entries) {
        QStringList row{e.file.path, e.Title(), StatusName(e.status), e.failure,
                        Count(e, &RunFacts::errorCount), e.run ? Errors(*e.run) : QString(),
                        e.program && e.program->ran ? QString::number(e.noteCount) : QString(), Count(e, &RunFacts::boxes),
                        Count(e, &RunFacts::beeps), Count(e, &RunFacts::pauseMs),
                        e.program && e.program->ran && e.status != ClassEntry::TimedOut ? QString::number(e.program->drawingSteps) : QString()};
        if (marked) {
            row << (e.match ? e.match->Shown() : QString()) << (e.match ? e.match->ColourShown() : QString())
                << (e.match ? QLatin1String(e.match->sameBackground ? "yes" : "no") : QString())
                << (e.boxesAsModel ? QLatin1String(*e.boxesAsModel ? "yes" : "no") : QString())
                << (e.file.model ? QStringLiteral("yes") : QString());
        }
        // Run over the finished row, so a cell added above needs no care of its own.
        for (QString& field : row)
            field = Field(field);
        csv += row.join(u',') + QStringLiteral("\r\n");
    }
    return csv.toUtf8();
}

QByteArray ClassSummary::Json(const QList<ClassEntry>& entries, bool marked)
{
    QJsonArray rows;
    for (const ClassEntry& e : entries) {
        QJsonObject row{{"path", e.file.path}, {"title", e.Title()}, {"status", StatusName(e.status)}};
        if (e.file.model)
            row.insert(QStringLiteral("model"), true);
        if (!e.failure.isEmpty())
            row.insert(QStringLiteral("reason"), e.failure);
        if (e.run) {
            QJsonArray errors;
            for (const RunFacts::Error& error : e.run->errors)
                errors.append(QJsonObject{{"code", error.code}, {"line", error.line}});
            // The counts go in as double, which holds whole numbers exactly up to 2 to the power
            // 53.
            row.insert(QStringLiteral("errorCount"), double(e.run->errorCount));
            row.insert(QStringLiteral("errors"), errors);
            row.insert(QStringLiteral("boxes"), double(e.run->boxes));
            row.insert(QStringLiteral("beeps"), double(e.run->beeps));
            row.insert(QStringLiteral("pauseMs"), double(e.run->pauseMs));
        }
        if (e.program && e.program->ran)
            row.insert(QStringLiteral("notes"), double(e.noteCount));
        // As in Csv, a run that timed out gets no drawing steps, although its program ran.
        if (e.program && e.program->ran && e.status != ClassEntry::TimedOut)
            row.insert(QStringLiteral("drawingSteps"), double(e.program->drawingSteps));
        // The model's own row has none of these keys. A pupil's row in a marked run always has
        // match, null where there is none, so a reader can tell that from a run that was not
        // marked.
        if (marked && !e.file.model) {
            row.insert(QStringLiteral("match"), e.match ? QJsonValue(e.match->percent) : QJsonValue());
            if (e.match && e.match->colourPercent)
                row.insert(QStringLiteral("colourMatch"), *e.match->colourPercent);
            if (e.match)
                row.insert(QStringLiteral("sameBackground"), e.match->sameBackground);
            if (!e.feedback.isEmpty())
                row.insert(QStringLiteral("feedback"), QJsonArray::fromStringList(e.feedback));
            if (e.boxesAsModel)
                row.insert(QStringLiteral("boxesAsModel"), *e.boxesAsModel);
        }
        rows.append(row);
    }
    return QJsonDocument(QJsonObject{{"files", rows}}).toJson();
}
