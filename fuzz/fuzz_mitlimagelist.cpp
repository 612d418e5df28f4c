// links: catalogue_stored
// Feeds arbitrary bytes to the image-list reader. An accepted block must write back
// byte for byte, and every picture must be cut from it without reading outside it.

#include "catalogue/stored/mitlimagelist.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray block(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<catalogue::MitlImageList> list = catalogue::MitlImageList::read(block);
    if (!list)
        return 0;
    if (list->write() != block)
        std::abort();
    for (int k = 0; k < list->count(); ++k) {
        const QImage picture = list->picture(k);
        if (picture.size() != list->imageSize() && !list->imageSize().isEmpty())
            std::abort();
    }
    if (!list->picture(list->count()).isNull() || !list->picture(-1).isNull())
        std::abort();
    return 0;
}
