#pragma once

#include "files/HelpSections.h"

#include <QString>

// The guide as one page of rich text for the help window: every section
// under its heading with its anchor, the text kept as typed (monospace, its
// line breaks and indents, wrapped to the pane), and links where the text
// points elsewhere: "section N" to that chapter, and the names after "See
// also:" to their keywords' sections. Each example is a box: its title in
// words, the program, what happens in a sentence, and a Try it link to
// TryUrl(n), n counting the guide's examples from 0.
namespace HelpPage {
// The heading shown over the guide's opening.
inline const QString ContentsHeading = QStringLiteral("Contents");

QString Html(const QList<HelpSection>& sections);
// The programs of the guide's examples, in the page's order, as the editor
// holds them.
QStringList Programs(const QList<HelpSection>& sections);

inline const QString TryScheme = QStringLiteral("try");
inline QString TryUrl(qsizetype n) { return TryScheme + u':' + QString::number(n); }
}
