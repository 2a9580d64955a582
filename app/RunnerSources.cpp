/*
 * Turns the files an options object names into decoded texts, or into one line telling why that
 * failed. The path's kind is checked before it is opened, then the bytes pass through a
 * ProjectDecoder in pieces, and a text over the engine's limit ends the read early. Several files
 * are read in order, up to the first failure.
 */
#include "app/RunnerSources.h"

#include "app/RunnerOptions.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <new>
#include <sys/stat.h>

namespace {

// The file is read a stretch of this size at a time: small enough that the
// buffer, and the decoder's for its characters, are the allocator's to
// reuse instead of fresh memory the system must hand over page by page.
constexpr qsizetype ReadBytes = qsizetype(1) << 16;

// The count is a lower bound: the file's size when it is refused unread, or the bytes read so far
// when the decoder refuses a piece.
QString TooLong(const QString& name, qint64 bytes)
{
    return QStringLiteral("cannot run %1: its %2 bytes or more make a text of over %3 characters, "
                          "the most the engine can run")
        .arg(name).arg(bytes).arg(ProjectDecoder::RunnableCharacters);
}

QString TooBig(const QString& name, qint64 bytes)
{
    return QStringLiteral("cannot hold %1: its %2 bytes do not fit in memory").arg(name).arg(bytes);
}

} // namespace

QString SourceKindRefusal(const QString& name)
{
    struct stat info {};
    if (::stat(QFile::encodeName(name).constData(), &info) != 0)
        return QStringLiteral("cannot read %1: %2").arg(name, QString::fromLocal8Bit(std::strerror(errno)));
    if (S_ISREG(info.st_mode))
        return QString();
    if (S_ISDIR(info.st_mode))
        return QStringLiteral("cannot read %1: it is a folder, not a project file").arg(name);
    const char* kind = S_ISFIFO(info.st_mode) ? "a pipe"
                     : S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode) ? "a device"
                     : S_ISSOCK(info.st_mode) ? "a socket"
                                              : "not a plain file";
    return QStringLiteral("cannot read %1: it is %2, not a plain file").arg(name, QLatin1String(kind));
}

Result<QString> ReadRunnerSource(const QString& name, ProjectDecoder::Encoding encoding, bool raw)
{
    if (const QString refusal = SourceKindRefusal(name); !refusal.isEmpty())
        return Failure::Because(refusal);
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return Failure::Because(QStringLiteral("cannot read %1: %2").arg(name, file.errorString()));
    // Only a hint, 0 for a sequential file: it serves the early refusal and Expect, while the loop
    // below reads until the end whatever it says.
    const qint64 size = file.isSequential() ? 0 : file.size();
    // Each Windows-1252 byte is at least one character.
    if (encoding == ProjectDecoder::Encoding::Windows1252 && size > ProjectDecoder::RunnableCharacters)
        return Failure::Because(TooLong(name, size));
    const auto breaks = raw ? ProjectDecoder::LineBreaks::AsTheyAre : ProjectDecoder::LineBreaks::AsTheEditorHoldsThem;
    qint64 read = 0;
    try {
        ProjectDecoder decoder(encoding, breaks, ProjectDecoder::RunnableCharacters);
        decoder.Expect(size);
        QByteArray piece(ReadBytes, Qt::Uninitialized);
        // A file of 150000 bytes, read in full pieces, comes as 65536, 65536 and 18928 bytes; the
        // next read gives 0 and ends the loop.
        for (;;) {
            const qint64 n = file.read(piece.data(), piece.size());
            if (n < 0)
                return Failure::Because(QStringLiteral("cannot read %1: %2").arg(name, file.errorString()));
            if (n == 0)
                break;
            // Counted before Feed, so that a refusal's figure includes the refused piece.
            read += n;
            if (!decoder.Feed(QByteArrayView(piece.constData(), n)))
                return Failure::Because(TooLong(name, read));
        }
        return decoder.Take();
    } catch (const std::bad_alloc&) {
        // The larger of the two, since size is 0 for a sequential file and read may still be 0
        // when Expect or the buffer runs out of memory.
        return Failure::Because(TooBig(name, qMax(size, read)));
    }
}

Failure ReadRunnerSources(const RunnerOptions& options, QStringList& sources)
{
    // Texts are appended in the order of the files: if the third fails, the first two stay in
    // sources.
    for (const QString& name : options.files) {
        Result<QString> source = ReadRunnerSource(name, options.encoding, options.raw);
        if (!source)
            return source.Why();
        sources.append(std::move(*source));
    }
    return Failure::None();
}
