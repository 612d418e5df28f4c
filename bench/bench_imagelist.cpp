// Reading the built-in entry icon list and cutting out all of its pictures, the work the
// catalogue menu does for its icons when it is created.

#include "catalogue/stored/builtinimagelists.h"
#include "catalogue/stored/mitlimagelist.h"

#include <benchmark/benchmark.h>

namespace {

void readEntryIconList(benchmark::State &state)
{
    const QByteArray block = catalogue::EntryIconListBlock();
    for (auto _ : state) {
        std::optional<catalogue::MitlImageList> list = catalogue::MitlImageList::read(block);
        benchmark::DoNotOptimize(list);
    }
    state.SetBytesProcessed(state.iterations() * block.size());
}
BENCHMARK(readEntryIconList);

void readEntryIconListAndCutAllPictures(benchmark::State &state)
{
    const QByteArray block = catalogue::EntryIconListBlock();
    for (auto _ : state) {
        const std::optional<catalogue::MitlImageList> list = catalogue::MitlImageList::read(block);
        if (!list) {
            state.SkipWithError("the built-in entry icon list does not read");
            break;
        }
        for (int k = 0; k < list->count(); ++k) {
            QImage picture = list->picture(k);
            benchmark::DoNotOptimize(picture);
        }
    }
    state.SetBytesProcessed(state.iterations() * block.size());
    state.SetItemsProcessed(state.iterations() * 203);
}
BENCHMARK(readEntryIconListAndCutAllPictures);

} // namespace

BENCHMARK_MAIN();
