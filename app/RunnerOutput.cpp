#include "app/RunnerOutput.h"

#include "files/AtomicFile.h"
#include "files/SystemReason.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

void RunnerOutput::SetBound(qint64 mostLines, qint64 mostBytes)
{
    boundLines = mostLines;
    boundBytes = mostBytes;
}

bool RunnerOutput::WriteAfterBound(const QByteArray& line)
{
    const qint64 keptLines = boundLines;
    boundLines = -1;
    const bool written = WriteLine(line);
    boundLines = keptLines;
    return written;
}

bool RunnerOutput::Sync()
{
    if (Failed() || !Flush())
        return false;
    struct stat info {};
    if (::fstat(STDOUT_FILENO, &info) != 0 || !S_ISREG(info.st_mode))
        return true;
    if (::fdatasync(STDOUT_FILENO) != 0 && errno != EINVAL) {
        failure = Failure::Because(SystemReason(errno));
        return false;
    }
    return true;
}

bool RunnerOutput::WriteLine(const QByteArray& line)
{
    if (Failed())
        return false;
    if (readerGone)
        return true;
    if (boundLines >= 0 && (lines >= boundLines || bytes + line.size() + 1 > boundBytes)) {
        ++heldBack;
        return true;
    }
    ++lines;
    bytes += line.size() + 1;
    // A line longer than the buffer goes out as it is, not copied into it.
    if (line.size() >= BufferBytes) {
        if (!Flush() || !WriteAll(line.constData(), line.size()))
            return false;
        buffer += '\n';
        return true;
    }
    buffer += line;
    buffer += '\n';
    return buffer.size() < BufferBytes || Flush();
}

bool RunnerOutput::Flush()
{
    const bool written = WriteAll(buffer.constData(), buffer.size());
    buffer.resize(0);   // keeps its room
    return written;
}

// Once a stop has been asked, nothing more is waited for: each piece goes
// only when the output can take it now (a pipe takes a page without
// waiting once it says it can take more), and an output that cannot, within
// a tenth of a second, fails.
bool RunnerOutput::WriteAll(const char* bytes, qsizetype size)
{
    constexpr qsizetype PageBytes = 4096;
    qsizetype done = 0;
    while (done < size && !Failed() && !readerGone) {
        const bool stopping = interrupted && interrupted();
        qsizetype piece = size - done;
        if (stopping) {
            pollfd out{STDOUT_FILENO, POLLOUT, 0};
            if (::poll(&out, 1, 100) <= 0) {
                failure = Failure::Because(QStringLiteral("interrupted by a signal"));
                break;
            }
            piece = std::min(piece, PageBytes);
        }
        const ssize_t n = ::write(STDOUT_FILENO, bytes + done, size_t(piece));
        if (n > 0) {
            done += n;
        } else if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) {
            // A descriptor handed over non-blocking: wait until it takes
            // more, a little at a time, so that a stop is heard.
            if (errno != EINTR && !stopping) {
                pollfd out{STDOUT_FILENO, POLLOUT, 0};
                ::poll(&out, 1, 100);
            }
        } else if (n < 0 && errno == EPIPE) {
            readerGone = true;
        } else {
            failure = Failure::Because(n < 0 ? SystemReason(errno) : AtomicFile::NoReason);
        }
    }
    return !Failed();
}

bool RunnerOutput::StandardOutputWasClosed()
{
    bool outClosed = false;
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        outClosed = outClosed || fd == STDOUT_FILENO;
        // The lowest free number is fd itself: the ones below are open now.
        const int opened = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (opened > STDERR_FILENO)
            ::close(opened);
    }
    return outClosed;
}
