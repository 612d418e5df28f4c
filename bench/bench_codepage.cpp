// Shortcut documents of about 10 MB are decoded whole when they are opened and
// encoded whole when they are saved.
#include "platform/codepage.h"

#include <benchmark/benchmark.h>

namespace {

QString sampleDocument(qsizetype bytes)
{
    const QString line = QStringLiteral("①Ctrl+Shift+S 另存为（宋体）… ④Alt+F4 退出程序\n");
    QString text;
    while (text.size() * 2 < bytes)
        text += line;
    return text;
}

void decodeDocument(benchmark::State &state)
{
    const QByteArray bytes = platform::EncodeCodePage936(sampleDocument(10 << 20));
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::DecodeCodePage936(bytes));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(decodeDocument)->Unit(benchmark::kMillisecond);

void encodeDocument(benchmark::State &state)
{
    const QString text = sampleDocument(10 << 20);
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::EncodeCodePage936(text));
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}
BENCHMARK(encodeDocument)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
