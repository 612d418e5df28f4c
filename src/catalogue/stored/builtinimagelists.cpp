/*
 * Loads the built-in image-list blocks from Qt resources, each one read on its first call into a
 * function-local static and copied out after that.
 */
#include "catalogue/stored/builtinimagelists.h"

#include <QFile>

namespace catalogue {

namespace {

QByteArray embedded(const char *path)
{
    QFile file(QString::fromLatin1(path));
    // A resource that cannot be opened gives an empty block, and that empty block is what stays
    // cached.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

} // namespace

QByteArray EntryIconListBlock()
{
    static const QByteArray block = embedded(":/imagelists/entryicons.mitl");
    return block;
}

QByteArray GroupIconListBlock()
{
    static const QByteArray block = embedded(":/imagelists/groupicons.mitl");
    return block;
}

QByteArray DefaultImageListBlock()
{
    static const QByteArray block = embedded(":/imagelists/defaultimagelist.mitl");
    return block;
}

} // namespace catalogue
