#include "app/RunnerOutput.h"

#include "files/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

bool RunnerOutput::WriteLine(const QByteArray& line)
{
    if (Failed())
        return false;
    if (readerGone)
        return true;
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

bool RunnerOutput::WriteAll(const char* bytes, qsizetype size)
{
    qsizetype done = 0;
    while (done < size && !Failed() && !readerGone) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes + done, size_t(size - done));
        if (n > 0) {
            done += n;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // A descriptor handed over non-blocking: wait until it takes more.
            pollfd out{STDOUT_FILENO, POLLOUT, 0};
            ::poll(&out, 1, -1);
        } else if (n < 0 && errno == EPIPE) {
            readerGone = true;
        } else {
            failure = Failure::Because(n < 0 ? QString::fromLocal8Bit(std::strerror(errno)) : AtomicFile::NoReason);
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
