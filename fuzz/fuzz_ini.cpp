// links: platform
// The INI reader on arbitrary file contents. The first line of the input names the
// section to look up; the entry's own section and key are looked up too.
#include "platform/codepage.h"
#include "platform/ini.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
void lookUp(const QString &ini, const QString &section, const QString &key)
{
    const QString value = platform::FindIniValue(ini, section, key);
    // A value is always a piece of the text it was found in.
    if (!value.isEmpty() && !ini.contains(value))
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString ini = platform::DecodeCodePage936(
        QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    const QString key = QStringLiteral("原路径名");
    lookUp(ini, ini.section(u'\n', 0, 0), key);
    lookUp(ini, QStringLiteral("⒈PhotoshopCS5"), key);
    lookUp(ini, QStringLiteral("s"), QStringLiteral("k"));
    return 0;
}
