/*
 * Tries a fix by writing it into a copy of the program, checking that copy from the same start,
 * and comparing the changed line's findings before and after. The shorter FixHolds first checks
 * the unchanged source to gather the line's findings, then leaves the comparing to the longer one.
 */
#include "checker/FixCheck.h"

#include "engine/SourceLines.h"

#include <algorithm>

QString WithLine(const QString& source, int number, const QString& with)
{
    SourceLines lines(source);
    while (const auto line = lines.Next()) {
        if (line->number == number)
            return source.first(line->start) + with + source.mid(line->start + line->length);
        if (line->number > number)
            break;
    }
    return source;
}

namespace {
// A finding as a line holds it, whatever its column: a fix may move it.
bool SameFinding(const Finding& a, const Finding& b)
{
    return a.kind == b.kind && a.code == b.code && a.text == b.text;
}

QList<Finding> FindingsOfLine(const QString& source, int number, const CheckStart& start)
{
    QList<Finding> found;
    CheckProgram(
        source,
        [&](const Finding& f) {
            // Relies on findings coming in line order: the first one past the line answers false,
            // as no later one matters.
            if (f.line > number)
                return false;
            if (f.line == number)
                found.append(f);
            return true;
        },
        start);
    return found;
}
}

bool FixHolds(const QString& source, const Finding& finding, const QList<Finding>& lineFindings, const CheckStart& start)
{
    if (!finding.fix)
        return false;
    const QString fixed = WithLine(source, finding.line, *finding.fix);
    // Also catches a line number that is not in the source, for which WithLine gives the source
    // back.
    if (fixed == source)
        return false;
    QList<Finding> before = lineFindings;
    const auto self = std::find_if(before.begin(), before.end(), [&](const Finding& f) { return SameFinding(f, finding); });
    // Strikes out one match only. With two equal findings before, one may remain after the fix,
    // but two may not.
    if (self != before.end())
        before.erase(self);
    for (const Finding& after : FindingsOfLine(fixed, finding.line, start)) {
        const auto was = std::find_if(before.begin(), before.end(), [&](const Finding& f) { return SameFinding(f, after); });
        if (was == before.end())
            return false;
        // Each earlier finding excuses one later finding, so a fix cannot multiply one.
        before.erase(was);
    }
    return true;
}

bool FixHolds(const QString& source, const Finding& finding, const CheckStart& start)
{
    return FixHolds(source, finding, FindingsOfLine(source, finding.line, start), start);
}
