// links: platform
// Any bytes decode without failing, and what is decoded survives being written and
// read again unchanged.
#include "platform/codepage.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString text = platform::DecodeCodePage936(bytes);
    if (text.size() > bytes.size())
        std::abort();
    const QByteArray written = platform::EncodeCodePage936(text);
    if (platform::DecodeCodePage936(written) != text)
        std::abort();
    return 0;
}
