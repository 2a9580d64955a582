#pragma once

#include "files/HelpSections.h"

#include <QString>

// The guide as one page of rich text for the help window: every section
// under its heading with its anchor, the text kept as typed (monospace, its
// line breaks and indents), and links where the text points elsewhere:
// "section N" to that chapter, and the names after "See also:" to their
// keywords' sections.
namespace HelpPage {
// The heading shown over the guide's opening.
inline const QString ContentsHeading = QStringLiteral("Contents");

QString Html(const QList<HelpSection>& sections);
}
