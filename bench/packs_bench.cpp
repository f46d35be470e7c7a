#include "bench_engine.h"
#include "packer/packer.h"
#include "packs/files/manifest_loading.h"
#include "platform/assets/scene_loading.h"
#include "shell/launch/game_manager.h"
#include "shell/scripting/lunet_manager_main.h"
#include "support/engine_test.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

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

void StepUntilScene(BenchEngine& bench, std::string_view scene)
{
    for (int frame = 0; State<World>().ActiveScene().Name() != scene; ++frame)
    {
        if (frame == 1000)
            throw Error(fmt::format("the sample never reached {}", scene));
        bench.Step();
    }
}

/// The allocator counts the small blocks that it keeps ready for this thread as in use, and gathers them over the first
/// few hundred cycles. With that cache full at every reading, two readings differ only by what the app holds.
void FillAllocatorCache()
{
    for (std::size_t size = 24; size <= 1032; size += 16)
        benchmark::DoNotOptimize(std::vector(8, std::vector<char>(size)));
}

/// The bytes in use after visiting the sample's game so many more times.
double HeapAfterVisits(BenchEngine& bench, int visits)
{
    while (visits-- > 0)
    {
        GameManager::Instance()->StartGame("dressup");
        StepUntilScene(bench, "dressup_Wardrobe");
        for (int frame = 0; frame < 5; ++frame)
            bench.Step();
        GameManager::Instance()->QuitGame();
        StepUntilScene(bench, "MainApp_MainScene");
    }

    LunetManagerMain::Instance()->GetLuaEnv()->CollectGarbage();
    FillAllocatorCache();
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd);
}

void StartAndQuitCycles(benchmark::State& state)
{
    for (auto _ : state)
    {
        BenchEngine bench;
        PackContent(EngineTest::ContentFolder(), bench.folder.Path());
        LoadScene("Launch");
        StepUntilScene(bench, "MainApp_MainScene");

        const double after20 = HeapAfterVisits(bench, 20);
        const double after200 = HeapAfterVisits(bench, 180);
        state.counters["heapAfter20"] = after20;
        state.counters["heapAfter200"] = after200;
        state.counters["ratio"] = after200 / after20;
    }
}
} // namespace

BENCHMARK(LoadManifest)->Arg(500)->Arg(5'000)->Arg(15'000)->Arg(50'000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(StartAndQuitCycles)->Iterations(1)->Unit(benchmark::kMillisecond);
