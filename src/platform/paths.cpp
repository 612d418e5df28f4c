/*
 * Gives the program's directory, or a directory that tests set in a function-local static, and
 * turns backslash-separated names into slash-separated ones.
 */
#include "platform/paths.h"

#include <QCoreApplication>

namespace platform {

namespace {
QString &overriddenProgramDirectory()
{
    static QString directory;
    return directory;
}
} // namespace

QString GetProgramDirectory()
{
    const QString &overridden = overriddenProgramDirectory();
    // An empty override means there is none.
    return overridden.isEmpty() ? QCoreApplication::applicationDirPath() : overridden;
}

void OverrideProgramDirectory(const QString &directory)
{
    overriddenProgramDirectory() = directory;
}

QString NativePath(const QString &backslashPath)
{
    QString path = backslashPath;
    path.replace(u'\\', u'/');
    return path;
}

} // namespace platform
