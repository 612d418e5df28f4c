// links: webprotocol
// The viewer reads what its web helper writes: any bytes, cut anywhere.
#include "webprotocol/webprotocol.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    webprotocol::LineReader reader;
    // Fed in two pieces, so that lines also arrive cut in the middle.
    const size_t half = size / 2;
    reader.append(QByteArray(reinterpret_cast<const char *>(data), int(half)));
    while (const auto line = reader.next()) {
        (void)webprotocol::ParseReport(*line);
        (void)webprotocol::ParseRequest(*line);
    }
    reader.append(QByteArray(reinterpret_cast<const char *>(data + half), int(size - half)));
    while (const auto line = reader.next()) {
        if (const auto report = webprotocol::ParseReport(*line)) {
            // Whatever is read, written again, reads back the same.
            const auto again = webprotocol::ParseReport(webprotocol::FormatReport(*report).chopped(1));
            if (!again || again->kind != report->kind || again->view != report->view
                || again->windowId != report->windowId)
                std::abort();
        }
        (void)webprotocol::ParseRequest(*line);
    }
    return 0;
}
