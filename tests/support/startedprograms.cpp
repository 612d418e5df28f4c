#include "startedprograms.h"

#include "platform/process.h"

#include <QDeadlineTimer>

#include <cerrno>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// A started program is no child of the test (it is started detached), so it cannot be
// waited for; a process file descriptor of it becomes readable when it ends.
bool waitForProcessEnd(qint64 processId, QDeadlineTimer deadline)
{
    const int descriptor = int(::syscall(SYS_pidfd_open, pid_t(processId), 0));
    if (descriptor < 0)
        return errno == ESRCH; // already ended and gone
    pollfd ended{descriptor, POLLIN, 0};
    int ready = 0;
    do
        ready = ::poll(&ended, 1, int(deadline.remainingTime()));
    while (ready < 0 && errno == EINTR);
    ::close(descriptor);
    return ready > 0;
}

} // namespace

StartedPrograms::StartedPrograms()
{
    platform::ObserveDetachedStarts([this](qint64 processId) { m_processIds.push_back(processId); });
}

StartedPrograms::~StartedPrograms() { platform::ObserveDetachedStarts({}); }

bool StartedPrograms::waitForEnd(int milliseconds) const
{
    const QDeadlineTimer deadline(milliseconds);
    for (const qint64 processId : m_processIds) {
        if (!waitForProcessEnd(processId, deadline))
            return false;
    }
    return true;
}
