#include "bench_engine.h"
#include "shell/catalogue/summary_model.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

// Reading the catalogue as the collection service sends it, a game of it at a time: compare the time per game of a
// catalogue of 10,000 games with that of the sample's three.
namespace
{
std::string CatalogueOf(int games)
{
    std::string names, offers;
    for (int i = 0; i < games; ++i)
    {
        names += fmt::format(R"({}"game{}")", i ? "," : "", i);
        offers += fmt::format(R"({}"game{}":{{"showName":"Game {}","minMainVersion":"1.0.0",)"
                              R"("ab_urlprefix":"http://localhost:8000","version":1,)"
                              R"("md5_AssetBundle":"106b90f73afab697224f6673e662f97d",)"
                              R"("md5_ResourcesManifest_cfg":"f0367faeb3d703dd1f902abb7d7cb1d9"}})",
                              i ? "," : "", i, i);
    }
    return fmt::format(R"({{"banner":[],"gamelist":[{}],"appver":"1.0.0","mainapp":{{"minVersion":"1.0.0"}},)"
                       R"("gameconfig":{{{}}},"infoVersion":1}})",
                       names, offers);
}

void ReadCatalogue(benchmark::State& state)
{
    const BenchEngine bench;
    const std::string text = CatalogueOf(static_cast<int>(state.range()));
    for (auto _ : state)
        benchmark::DoNotOptimize(SummaryModel::Read(text));
    state.SetItemsProcessed(state.iterations() * state.range());
}
} // namespace

BENCHMARK(ReadCatalogue)->Arg(3)->Arg(10'000)->Unit(benchmark::kMicrosecond);
