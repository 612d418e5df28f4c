/*
 * Creates and inspects things that are not plain files, and keeps a FIFO from blocking a test.
 * MakeNonRegularFile builds each NonRegularFile kind with POSIX calls, and KindAt reports what
 * lstat sees. FifoWatchdog runs watch on its own thread: after a grace period it keeps opening
 * both ends of the FIFO without blocking. It stops only when the destructor sets m_stop under the
 * mutex and wakes it.
 */
#include "nonregularfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool MakeNonRegularFile(NonRegularFile kind, const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    switch (kind) {
    case NonRegularFile::Fifo: return ::mkfifo(native.constData(), 0600) == 0;
    case NonRegularFile::Directory: return QDir().mkdir(path);
    case NonRegularFile::DanglingLink:
        // The link holds only the target's file name, which is relative, so it resolves inside the
        // same directory: for dir/a it holds a.target.
        return ::symlink(QFile::encodeName(QFileInfo(DanglingLinkTarget(path)).fileName()).constData(),
                         native.constData())
            == 0;
    case NonRegularFile::LoopingLink:
        // The link holds its own name, so resolving dir/a leads back to dir/a, and following it
        // fails with too many levels of links.
        return ::symlink(QFile::encodeName(QFileInfo(path).fileName()).constData(), native.constData()) == 0;
    }
    // Reached only for a value outside the enum.
    return false;
}

QString DanglingLinkTarget(const QString &path) { return path + QStringLiteral(".target"); }

QString KindAt(const QString &path)
{
    struct stat status {};
    // lstat does not follow links, so a link is reported as "link" even when its target is missing
    // or loops; any lstat failure counts as "missing".
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return QStringLiteral("missing");
    if (S_ISFIFO(status.st_mode))
        return QStringLiteral("fifo");
    if (S_ISDIR(status.st_mode))
        return QStringLiteral("directory");
    if (S_ISLNK(status.st_mode))
        return QStringLiteral("link");
    if (S_ISREG(status.st_mode))
        return QStringLiteral("file");
    return QStringLiteral("other");
}

// m_thread is declared last, so every other member is built before watch starts using them.
FifoWatchdog::FifoWatchdog(const QString &fifoPath, int seconds)
    : m_path(QFile::encodeName(fifoPath))
    , m_thread([this, seconds] { watch(seconds); })
{
}

FifoWatchdog::~FifoWatchdog()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the mutex, so watch cannot check the predicate and start waiting between this
        // store and the notify.
        m_stop = true;
    }
    m_stopped.notify_all();
    m_thread.join();
}

void FifoWatchdog::watch(int seconds)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // Returns at once if stopped during the grace period; otherwise the polling loop begins.
    if (m_stopped.wait_for(lock, std::chrono::seconds(seconds), [this] { return m_stop; }))
        return;
    // Until the test ends. A writer end opens without waiting only while someone waits
    // to read; a reader end always does, and lets a waiting writer go on, whose bytes
    // are taken here.
    while (!m_stopped.wait_for(lock, std::chrono::milliseconds(50), [this] { return m_stop; })) {
        // Opens only while a reader is blocked in open; the open lets that reader go, and closing
        // at once gives it end of file.
        const int writer = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0) {
            m_released = true;
            ::close(writer);
        }
        const int reader = ::open(m_path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (reader >= 0) {
            // Gives a writer released by this open a moment to write before draining; the wait
            // drops the lock, so the destructor can still get in.
            m_stopped.wait_for(lock, std::chrono::milliseconds(20));
            char buffer[4096];
            // Drains until nothing is left; a non-blocking read of an empty FIFO returns 0 or -1,
            // which ends the loop.
            while (::read(reader, buffer, sizeof buffer) > 0)
                m_released = true;
            ::close(reader);
        }
    }
}

void AddNonRegularFileRows()
{
    QTest::addColumn<NonRegularFile>("kind");
    QTest::newRow("a FIFO") << NonRegularFile::Fifo;
    QTest::newRow("a directory") << NonRegularFile::Directory;
    QTest::newRow("a link to nothing") << NonRegularFile::DanglingLink;
    QTest::newRow("a link to itself") << NonRegularFile::LoopingLink;
}
