/*
 * Makes writes fail for a process that runs as root. SetImmutable shells out to chattr.
 * FileSizeLimit lowers this process's soft RLIMIT_FSIZE for as long as it lives, then restores
 * that limit and the SIGXFSZ handler when it is destroyed.
 */
#include "diskfaults.h"

#include <QProcess>

#include <csignal>
#include <sys/resource.h>

bool SetImmutable(const QString &path, bool immutable)
{
    const QString flag = immutable ? QStringLiteral("+i") : QStringLiteral("-i");
    // Success means chattr exited with status 0; if chattr cannot be started, execute returns a
    // negative value, which also counts as failure.
    return QProcess::execute(QStringLiteral("chattr"), {flag, path}) == 0;
}

FileSizeLimit::FileSizeLimit(long long maxBytes)
{
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0)
        return;
    m_previousSoft = limit.rlim_cur;
    // Without this the kernel ends the process with SIGXFSZ instead of failing the write.
    m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered and the hard limit is left alone, which is what lets the
    // destructor raise the soft limit back.
    limit.rlim_cur = rlim_t(maxBytes);
    m_active = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    if (!m_active)
        std::signal(SIGXFSZ, m_previousHandler);
}

FileSizeLimit::~FileSizeLimit()
{
    if (!m_active)
        return;
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(m_previousSoft);
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, m_previousHandler);
}
