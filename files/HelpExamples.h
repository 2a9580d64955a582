#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The example blocks of a guide section. A block is
//
//     Try it: TITLE
//         program line ...
//     What happens: what the program does, in sentences, on as many
//     lines as it needs
//
// with the program 4 blanks deeper than "Try it:", and what happens as
// deep as it, ending at a blank line.
struct HelpExample {
    QStringList program;   // without the block's indent
    QString title;         // "two blue circles ..."
    QString happens;       // the sentences, on one line
};

// A piece of a section's body: text as it is written, or an example.
struct HelpPart {
    QString text;          // when isExample is false; line breaks as LF
    HelpExample example;
    bool isExample = false;
};

namespace HelpExamples {
inline const QString TryIt = QStringLiteral("Try it");

QList<HelpPart> Split(const QString& body);

// The program as the editor holds it: each line ended by CR LF.
QString Source(const QStringList& program);
}
