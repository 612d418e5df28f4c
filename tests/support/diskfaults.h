#pragma once
// Ways to make a write fail for a process that runs as root, whom permission bits do
// not stop.
#include <QString>

// chattr +i / -i; false where the filesystem or the tools do not allow it.
bool SetImmutable(const QString &path, bool immutable);

// While it lives, no file of this process can grow beyond maxBytes: a write past that
// fails part way, as on a full disk.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(long long maxBytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool isActive() const { return m_active; }

private:
    bool m_active = false;
    unsigned long long m_previousSoft = 0;
    void (*m_previousHandler)(int) = nullptr;
};
