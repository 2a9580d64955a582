#include "app/RunnerSources.h"

#include "app/RunnerOptions.h"
#include "files/SystemReason.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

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

Failure SourceKindRefusal(const QString& name, mode_t mode)
{
    if (S_ISREG(mode))
        return Failure::None();
    if (S_ISDIR(mode))
        return Failure::Because(QStringLiteral("cannot read %1: it is a folder, not a project file").arg(name));
    const char* kind = S_ISFIFO(mode) ? "a pipe"
                     : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                     : S_ISSOCK(mode) ? "a socket"
                     : S_ISLNK(mode) ? "a symbolic link"
                                      : "not a plain file";
    return Failure::Because(QStringLiteral("cannot read %1: it is %2, not a plain file").arg(name, QLatin1String(kind)));
}

Failure SourceKindRefusal(const QString& name)
{
    struct stat info {};
    if (::stat(QFile::encodeName(name).constData(), &info) != 0)
        return Failure::Because(QStringLiteral("cannot read %1: %2").arg(name, SystemReason(errno)));
    return SourceKindRefusal(name, info.st_mode);
}

Result<QString> ReadRunnerSourceFrom(int fd, const QString& name, ProjectDecoder::Encoding encoding, bool raw)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return Failure::Because(QStringLiteral("cannot read %1: %2").arg(name, SystemReason(errno)));
    if (Failure refusal = SourceKindRefusal(name, info.st_mode))
        return refusal;
    const qint64 size = info.st_size;
    // Each Windows-1252 byte is at least one character.
    if (encoding == ProjectDecoder::Encoding::Windows1252 && size > ProjectDecoder::RunnableCharacters)
        return Failure::Because(TooLong(name, size));
    const auto breaks = raw ? ProjectDecoder::LineBreaks::AsTheyAre : ProjectDecoder::LineBreaks::AsTheEditorHoldsThem;
    qint64 read = 0;
    try {
        ProjectDecoder decoder(encoding, breaks, ProjectDecoder::RunnableCharacters);
        decoder.Expect(size);
        QByteArray piece(ReadBytes, Qt::Uninitialized);
        for (;;) {
            // Read at its own offsets: the descriptor may be shared with
            // the process that handed it over.
            const ssize_t n = ::pread(fd, piece.data(), size_t(piece.size()), off_t(read));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return Failure::Because(QStringLiteral("cannot read %1: %2").arg(name, SystemReason(errno)));
            if (n == 0)
                break;
            read += n;
            if (!decoder.Feed(QByteArrayView(piece.constData(), n)))
                return Failure::Because(TooLong(name, read));
        }
        return decoder.Take();
    } catch (const std::bad_alloc&) {
        return Failure::Because(TooBig(name, qMax(size, read)));
    }
}

// Opened once, without waiting (a name swapped for a pipe between a look
// and the open would hold the reader for ever), then looked at through
// what was opened.
Result<QString> ReadRunnerSource(const QString& name, ProjectDecoder::Encoding encoding, bool raw)
{
    const int fd = ::open(QFile::encodeName(name).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return Failure::Because(QStringLiteral("cannot read %1: %2").arg(name, SystemReason(errno)));
    Result<QString> source = ReadRunnerSourceFrom(fd, name, encoding, raw);
    ::close(fd);
    return source;
}

Failure ReadRunnerSources(const RunnerOptions& options, QStringList& sources)
{
    if (options.classSourceFd >= 0) {
        Result<QString> source = ReadRunnerSourceFrom(options.classSourceFd, options.files.value(0), options.encoding, options.raw);
        ::close(options.classSourceFd);
        if (source.Failed())
            return source.Why();
        sources.append(std::move(*source));
        return Failure::None();
    }
    for (const QString& name : options.files) {
        Result<QString> source = ReadRunnerSource(name, options.encoding, options.raw);
        if (source.Failed())
            return source.Why();
        sources.append(std::move(*source));
    }
    return Failure::None();
}
