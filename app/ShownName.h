#pragma once

#include <QByteArray>
#include <QString>

// A file name as the class run shows it everywhere (the page, the summaries,
// standard error): always valid UTF-8 and never a terminal's command. Valid
// UTF-8 stays as its characters; each byte that is not, as \xHH
// ("J\xf6rg.qz"); each control character (C0, DEL) as \xHH and each C1
// control as \uHHHH, so that no name sets a terminal's title or clears it.
namespace ShownName {
QString Of(const QByteArray& bytes);
// A text already decoded (the stand-ins of files/NameBytes for bytes that
// were not UTF-8 included), shown the same way.
QString Of(const QString& text);
// Lines for a terminal: every control character but the line feed escaped
// as above, the rest as it is.
QString ForTerminal(const QString& text);
}
