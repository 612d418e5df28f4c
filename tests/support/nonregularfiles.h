#pragma once
// Things that can stand where the program expects a plain file: a FIFO, a directory, a
// symbolic link that leads nowhere and one that leads to itself.
#include <QMetaType>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

enum class NonRegularFile { Fifo, Directory, DanglingLink, LoopingLink };
Q_DECLARE_METATYPE(NonRegularFile)

// A data table of one row for each kind, in the column "kind".
void AddNonRegularFileRows();

// Puts the thing at path. A dangling link names DanglingLinkTarget(path), which does
// not exist.
bool MakeNonRegularFile(NonRegularFile kind, const QString &path);
QString DanglingLinkTarget(const QString &path);
// What is at path now, without following a link: "fifo", "directory", "link",
// "file" or "missing".
QString KindAt(const QString &path);

// A program that opens a FIFO and waits for the other end would block the test until
// CTest's time-out. While this lives, whoever still waits on the FIFO after a few
// seconds is let go (a reader gets no bytes, a writer's bytes are taken), and
// released() tells the test that the program had blocked.
class FifoWatchdog
{
public:
    explicit FifoWatchdog(const QString &fifoPath, int seconds = 5);
    ~FifoWatchdog();
    FifoWatchdog(const FifoWatchdog &) = delete;
    FifoWatchdog &operator=(const FifoWatchdog &) = delete;

    bool released() const { return m_released; }

private:
    void watch(int seconds);

    QByteArray m_path;
    std::mutex m_mutex;
    std::condition_variable m_stopped;
    bool m_stop = false;
    std::atomic<bool> m_released{false};
    std::thread m_thread;
};
