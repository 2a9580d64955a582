#pragma once

#include "files/Failure.h"
#include "files/ProjectDecoder.h"

#include <QString>
#include <QStringList>
#include <sys/types.h>

// Why name cannot be a source before it is opened: a folder, a pipe, a
// device or a socket (whose reading could wait for ever), or what the
// system says when it cannot look. Failure::None() for a plain file, also
// through a link.
Failure SourceKindRefusal(const QString& name);
// The same for what is known to be of mode (a stat's st_mode).
Failure SourceKindRefusal(const QString& name, mode_t mode);

// A project file read for a run: its text, or one line naming the file and
// why. The file is read a piece at a time and each piece decoded (and its
// line breaks made the editor's) straight into the text, so reading a
// source of N bytes needs the text and one piece, never the bytes and two
// texts at once.
Result<QString> ReadRunnerSource(const QString& name, ProjectDecoder::Encoding encoding, bool raw);
// The same from a descriptor already open (read at its own offsets, from
// the start), name only for the lines that name it.
Result<QString> ReadRunnerSourceFrom(int fd, const QString& name, ProjectDecoder::Encoding encoding, bool raw);

struct RunnerOptions;

// Every file the options name, read before any runs, so that a missing
// one runs nothing. None on success, else the first failure's line.
Failure ReadRunnerSources(const RunnerOptions& options, QStringList& sources);
