// The catalogue's own costs: its stored form read and written, and the menu store made
// and asked for every picture that the built-in catalogue draws, as the menu does when
// it is created and all its groups are open. Reading the entry icon list and cutting all
// of its pictures on their own is measured in bench_imagelist.

#include "catalogue/cataloguemenustore.h"
#include "catalogue/stored/cataloguedefinition.h"
#include "catalogue/stored/initialcatalogue.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

void readInitialCatalogue(benchmark::State &state)
{
    const QByteArray block = catalogue::WriteCatalogueDefinition(catalogue::InitialCatalogue());
    for (auto _ : state) {
        auto definition = catalogue::ReadCatalogueDefinition(block);
        benchmark::DoNotOptimize(definition);
    }
    state.SetBytesProcessed(state.iterations() * block.size());
}
BENCHMARK(readInitialCatalogue);

void writeInitialCatalogue(benchmark::State &state)
{
    const catalogue::CatalogueDefinition definition = catalogue::InitialCatalogue();
    for (auto _ : state) {
        QByteArray block = catalogue::WriteCatalogueDefinition(definition);
        benchmark::DoNotOptimize(block);
    }
}
BENCHMARK(writeInitialCatalogue);

void makeMenuStoreAndTakeEveryPicture(benchmark::State &state)
{
    for (auto _ : state) {
        const auto store = catalogue::MakeCatalogueMenuStore();
        for (int g = 0; g < store->groupCount(); ++g) {
            QPixmap groupPicture = store->groupPicture(store->groupIcon(g));
            benchmark::DoNotOptimize(groupPicture);
            for (int e = 0; e < store->entryCount(g); ++e) {
                QPixmap entryPicture = store->entryPicture(store->entryIcon(g, e));
                benchmark::DoNotOptimize(entryPicture);
                QString text = store->entryText(g, e);
                benchmark::DoNotOptimize(text);
            }
        }
    }
}
BENCHMARK(makeMenuStoreAndTakeEveryPicture)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // Pixmaps need a GUI application; no screen is needed to measure them.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
