#include "app/StopSignals.h"

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// A signal handler can reach nothing but this: the socket's write end.
int writeEnd = -1;

void Handler(int signal)
{
    const char number = char(signal);
    // Nothing to do when the socket is full: a stop is already on its way.
    [[maybe_unused]] const ssize_t n = ::write(writeEnd, &number, 1);
}

constexpr int Caught[] = {SIGINT, SIGTERM};
} // namespace

StopSignals::StopSignals(std::function<void(int)> told) : told(std::move(told))
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, pair) != 0)
        return;
    writeEnd = pair[0];
    notifier = std::make_unique<QSocketNotifier>(pair[1], QSocketNotifier::Read);
    QObject::connect(notifier.get(), &QSocketNotifier::activated, [this] {
        char number = 0;
        while (::read(pair[1], &number, 1) == 1)
            this->told(number);
    });
    struct sigaction action {};
    action.sa_handler = Handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : Caught)
        ::sigaction(signal, &action, nullptr);
}

StopSignals::~StopSignals()
{
    for (const int signal : Caught)
        std::signal(signal, SIG_DFL);
    notifier.reset();
    writeEnd = -1;
    for (const int fd : pair)
        if (fd >= 0)
            ::close(fd);
}
