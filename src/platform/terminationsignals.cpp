#include "terminationsignals.h"

#include "program.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

int signalPipe[2] = {-1, -1};

extern "C" void noteSignal(int)
{
    // Only what a signal handler may do: a full pipe already holds a wake-up.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
    errno = saved;
}

void drainPipe()
{
    char buffer[64];
    while (::read(signalPipe[0], buffer, sizeof buffer) > 0) {
    }
}

} // namespace

void CatchTerminationSignals()
{
    if (signalPipe[0] >= 0)
        return;
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        signalPipe[0] = signalPipe[1] = -1;
        return;
    }
    struct sigaction action = {};
    action.sa_handler = noteSignal;
    ::sigemptyset(&action.sa_mask);
    // Whatever the GUI thread was doing goes on undisturbed; the pipe wakes the loop.
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(signal, &action, nullptr);
}

void WatchTerminationSignals()
{
    static QSocketNotifier *watcher = nullptr;
    if (watcher || signalPipe[0] < 0 || !QCoreApplication::instance())
        return;
    watcher = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(watcher, &QObject::destroyed, [] { watcher = nullptr; });
    QObject::connect(watcher, &QSocketNotifier::activated, [] {
        drainPipe();
        RequestOrderlyEnd();
    });
}

} // namespace platform
