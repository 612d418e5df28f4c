#include "platform/files.h"

#include "platform/codepage.h"
#include "platform/paths.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <map>
#include <memory>

namespace platform {

bool FileExists(const QString &path)
{
    const QFileInfo info(NativePath(path));
    return info.exists() && !info.isDir();
}

QByteArray ReadFileBytes(const QString &path)
{
    QFile file(NativePath(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {};
    return bytes;
}

bool WriteFileBytes(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(NativePath(path));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Flushed here: commit() does not notice a buffered tail that failed to reach the
    // disk, and would put a cut-short file in place of the old one.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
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
    auto file = std::make_unique<QFile>(NativePath(path));
    if (!file->open(QIODevice::ReadOnly))
        return 0;
    return addOpenFile({std::move(file), false, false});
}

FileNumber OpenFileNumber(const QString &path, int mode)
{
    if (mode != kOpenForWriting)
        return 0;
    // Written to a temporary file and renamed over the old one at close, so that a
    // save that fails half way never leaves a document cut short.
    auto file = std::make_unique<QSaveFile>(NativePath(path));
    if (!file->open(QIODevice::WriteOnly))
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
