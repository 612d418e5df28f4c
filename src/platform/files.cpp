#include "platform/files.h"

#include "platform/codepage.h"
#include "platform/paths.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <map>
#include <memory>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Every read of an outside file opens it here. Only a regular file is read: a FIFO
// without a writer would hold the program in open() for ever, a device may never end,
// and a directory has no bytes; they read as a missing file. Anything else is not even
// opened, since opening some devices does something by itself. The open does not wait,
// and the type is checked again on the opened file, so nothing swapped in after the
// first look is read either.
std::unique_ptr<QFile> openRegularFileForReading(const QString &path)
{
    const QByteArray native = QFile::encodeName(NativePath(path));
    struct stat status {};
    if (::stat(native.constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return nullptr;
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    auto file = std::make_unique<QFile>();
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd); // a failed open leaves the handle with us
        return nullptr;
    }
    return file;
}

// Every whole-file replacement opens it here: written to a temporary file that is
// renamed over the old one at the end, so a write that fails half way never leaves a
// file cut short. Only a regular file, or a path where nothing is yet, is replaced:
// the rename would otherwise put a plain file in place of a FIFO, a device or a
// symbolic link that loops. A symbolic link that leads nowhere reads as a missing file,
// and, like a missing file, is created by the write: at the place the link names,
// which is where every later read through the link looks.
std::unique_ptr<QSaveFile> openReplacement(const QString &path)
{
    const QString native = NativePath(path);
    struct stat status {};
    if (::stat(QFile::encodeName(native).constData(), &status) == 0 ? !S_ISREG(status.st_mode) : errno != ENOENT)
        return nullptr;
    auto file = std::make_unique<QSaveFile>(native);
    if (!file->open(QIODevice::WriteOnly))
        return nullptr;
    return file;
}

} // namespace

bool FileExists(const QString &path)
{
    const QFileInfo info(NativePath(path));
    return info.exists() && !info.isDir();
}

QByteArray ReadFileBytes(const QString &path)
{
    const std::unique_ptr<QFile> file = openRegularFileForReading(path);
    if (!file)
        return {};
    QByteArray bytes = file->readAll();
    if (file->error() != QFileDevice::NoError)
        return {};
    return bytes;
}

bool WriteFileBytes(const QString &path, const QByteArray &bytes)
{
    const std::unique_ptr<QSaveFile> file = openReplacement(path);
    if (!file)
        return false;
    // Flushed here: commit() does not notice a buffered tail that failed to reach the
    // disk, and would put a cut-short file in place of the old one.
    if (file->write(bytes) != bytes.size() || !file->flush()) {
        file->cancelWriting();
        return false;
    }
    return file->commit();
}

namespace {

struct OpenFile {
    std::unique_ptr<QFileDevice> device;
    bool forWriting = false;
    bool writeFailed = false;
};

std::map<FileNumber, OpenFile> &openFiles()
{
    static std::map<FileNumber, OpenFile> files;
    return files;
}

FileNumber addOpenFile(OpenFile file)
{
    auto &files = openFiles();
    FileNumber number = 1;
    while (files.count(number) != 0)
        ++number;
    files.emplace(number, std::move(file));
    return number;
}

OpenFile *findOpenFile(FileNumber number)
{
    auto &files = openFiles();
    const auto it = files.find(number);
    return it == files.end() ? nullptr : &it->second;
}

} // namespace

FileNumber OpenFileNumber(const QString &path)
{
    std::unique_ptr<QFile> file = openRegularFileForReading(path);
    if (!file)
        return 0;
    return addOpenFile({std::move(file), false, false});
}

FileNumber OpenFileNumber(const QString &path, int mode)
{
    if (mode != kOpenForWriting)
        return 0;
    // The new content replaces the old file only at the close.
    std::unique_ptr<QSaveFile> file = openReplacement(path);
    if (!file)
        return 0;
    return addOpenFile({std::move(file), true, false});
}

QString ReadTextFromFileNumber(FileNumber number)
{
    OpenFile *file = findOpenFile(number);
    if (file == nullptr || file->forWriting)
        return {};
    QString text = DecodeCodePage936(file->device->readAll());
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text;
}

bool WriteTextToFileNumber(FileNumber number, const QString &text)
{
    OpenFile *file = findOpenFile(number);
    if (file == nullptr || !file->forWriting)
        return false;
    QString withLineEnds = text;
    withLineEnds.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    const QByteArray bytes = EncodeCodePage936(withLineEnds);
    if (file->device->write(bytes) != bytes.size())
        file->writeFailed = true;
    return !file->writeFailed;
}

bool CloseFileNumber(FileNumber number)
{
    auto &files = openFiles();
    const auto it = files.find(number);
    if (it == files.end())
        return false;
    OpenFile file = std::move(it->second);
    files.erase(it);
    if (!file.forWriting) {
        file.device->close();
        return true;
    }
    auto *saveFile = static_cast<QSaveFile *>(file.device.get());
    // Flushed first for the same reason as in WriteFileBytes.
    if (file.writeFailed || !saveFile->flush()) {
        saveFile->cancelWriting(); // the temporary file goes with the device
        return false;
    }
    return saveFile->commit();
}

} // namespace platform
