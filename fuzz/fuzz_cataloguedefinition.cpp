// links: catalogue_stored
// Any block the definition reader accepts must write back to the very same bytes.
#include "catalogue/stored/cataloguedefinition.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray block(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto definition = catalogue::ReadCatalogueDefinition(block);
    if (definition && catalogue::WriteCatalogueDefinition(*definition) != block)
        std::abort();
    return 0;
}
