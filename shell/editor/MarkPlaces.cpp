#include "shell/editor/MarkPlaces.h"

#include <algorithm>

// Findings come by line, so the text is walked once, a line break at a
// time. Before line n stand n - 1 breaks of two characters each, which the
// document counts as one.
QList<ProblemMark> MarkPlaces(const QString& text, const QList<Finding>& findings)
{
    QList<ProblemMark> marks;
    marks.reserve(findings.size());
    int line = 1;
    qsizetype lineStart = 0;
    qsizetype lineEnd = text.indexOf(u'\r');
    if (lineEnd < 0)
        lineEnd = text.size();
    for (const Finding& finding : findings) {
        if (finding.line < line) {   // never from the checker; kept whole all the same
            line = 1;
            lineStart = 0;
            lineEnd = text.indexOf(u'\r');
            if (lineEnd < 0)
                lineEnd = text.size();
        }
        while (line < finding.line && lineEnd < text.size()) {
            lineStart = lineEnd + 2;
            lineEnd = text.indexOf(u'\r', lineStart);
            if (lineEnd < 0)
                lineEnd = text.size();
            ++line;
        }
        if (line < finding.line)
            break;
        const int position = int(lineStart) - (line - 1);
        const int lineLength = int(lineEnd - lineStart);
        int start = std::clamp(finding.column - 1, 0, lineLength);
        int length = std::clamp(finding.length, 0, lineLength - start);
        // A place between two characters (where a ";" goes) is marked on
        // the character at it; at the end of the line it stays a place,
        // which the editor draws one character wide.
        if (length == 0 && start < lineLength)
            length = 1;
        marks.append({position + start, position + start + length, finding.kind, finding.text, finding.mend, finding.fix,
                      finding.code, finding.line});
    }
    std::stable_sort(marks.begin(), marks.end(),
                     [](const ProblemMark& a, const ProblemMark& b) { return a.start < b.start; });
    return marks;
}
