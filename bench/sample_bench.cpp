#include "bench_engine.h"
#include "packer/packer.h"
#include "platform/assets/scene_loading.h"
#include "platform/render/camera.h"
#include "shell/launch/game_manager.h"
#include "shell/scripting/lunet_manager_main.h"
#include "support/engine_test.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <malloc.h>

namespace
{
void StepUntilScene(BenchEngine& bench, std::string_view scene)
{
    for (int frame = 0; State<World>().ActiveScene().Name() != scene; ++frame)
    {
        if (frame == 1000)
            throw Error(fmt::format("the sample never reached {}", scene));
        bench.Step();
    }
}

void OpenMenu(BenchEngine& bench)
{
    PackContent(EngineTest::ContentFolder(), bench.folder.Path());
    LoadScene("Launch");
    StepUntilScene(bench, "MainApp_MainScene");
}

/// A whole frame at 1363x768: scripts, components and drawing.
void SampleFrame(benchmark::State& state, const char* game, const char* scene)
{
    BenchEngine bench;
    OpenMenu(bench);
    if (game)
        GameManager::Instance()->StartGame(game);
    StepUntilScene(bench, scene);

    const auto frame = [&] {
        bench.Step();
        for (const Ref<Camera>& camera : Camera::AllEnabled())
            if (!camera->targetTexture)
                camera->Render();
        glFinish();
    };
    for (int warmUp = 0; warmUp < 10; ++warmUp)
        frame();
    for (auto _ : state)
        frame();
    state.counters["frames"] = {static_cast<double>(state.iterations()), benchmark::Counter::kIsRate};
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
        OpenMenu(bench);

        const double after20 = HeapAfterVisits(bench, 20);
        const double after200 = HeapAfterVisits(bench, 180);
        state.counters["heapAfter20"] = after20;
        state.counters["heapAfter200"] = after200;
        state.counters["ratio"] = after200 / after20;
    }
}
} // namespace

BENCHMARK_CAPTURE(SampleFrame, menu, nullptr, "MainApp_MainScene")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SampleFrame, colouring, "colouring", "colouring_Easel")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SampleFrame, dressup, "dressup", "dressup_Wardrobe")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(StartAndQuitCycles)->Iterations(1)->Unit(benchmark::kMillisecond);
