#include "bench_engine.h"
#include "packs/files/manifest_loading.h"

#include <benchmark/benchmark.h>

namespace
{
void LoadManifest(benchmark::State& state)
{
    BenchEngine bench;
    const Ref<ResourcesManifest> written = New<ResourcesManifest>();
    for (int i = 0; i < state.range(); ++i)
    {
        const auto pack = New<ResourcesManifestData::AssetBundle>();
        pack->AssetBundleName = fmt::format("farm/pack{}_ab", i);
        pack->Assets = {fmt::format("assets/game/farm/pictures/{}.png", i), "assets/game/farm/shared.png"};
        written->Data->AssetBundles[pack->AssetBundleName] = pack;
    }
    const std::string file = bench.folder / "ResourcesManifest.cfg";
    written->Save(file);

    for (auto _ : state)
        benchmark::DoNotOptimize(Common::LoadResourcesManifestByPath(file));
    state.SetComplexityN(state.range());
    state.SetItemsProcessed(state.iterations() * state.range());
}
} // namespace

BENCHMARK(LoadManifest)->Arg(500)->Arg(5'000)->Arg(15'000)->Arg(50'000)->Unit(benchmark::kMillisecond)->Complexity();
