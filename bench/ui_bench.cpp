#include "bench_engine.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/tween/tweens.h"
#include "platform/ui/picture_widgets.h"
#include "platform/ui/ui_camera.h"
#include "platform/ui/ui_root.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>

namespace
{
/// Small sprites of one atlas in one panel, a seventh of them at each of seven depths.
struct Sprites
{
    Sprites(int count, bool tweened, bool clipToFirstRow = false)
    {
        SceneObject& root = UiRoot::Create()->Owner();
        const Ref<Atlas> atlas = SceneObject::Create()->AddComponent<Atlas>();
        atlas->SetTexture(Texture2D::White());
        atlas->SetSprite("dot", {{0, 0, 1, 1}});

        for (int i = 0; i < count; ++i)
        {
            const Ref<SpriteWidget> sprite =
                SceneObject::Create("dot", root.GetTransform())->AddComponent<SpriteWidget>();
            sprite->SetAtlas(atlas);
            sprite->SetSpriteName("dot");
            sprite->SetDimensions(2, 2);
            sprite->SetDepth(i % 7);
            sprite->GetTransform().SetLocalPosition(Vector3(i % 100 * 3, i / 100 * 3, 0));
            if (tweened)
                Tweens::LocalMoveX(sprite->GetTransform(), -300, 1).SetLoops(-1, LoopType::Yoyo);
        }

        panel = root.GetComponent<Panel>();
        if (clipToFirstRow)
        {
            panel->clipping = true;
            panel->baseClipRegion = {148.5f, 0, 302, 2.5f}; // Around the 2-unit sprites from x = 0 to 297 at y = 0.
        }

        camera = UiCamera::GetCamera();
        camera->targetTexture = New<RenderTexture>(256, 256);
        camera->Render();
        camera->SetEnabled(false);
    }

    /// Of the engine's whole frame and of drawing the UI, until the GPU has finished: the last frame, or each one as a
    /// window's frame waits for the one before it to be shown.
    double SecondsForFrames(BenchEngine& bench, int frames, bool waitForEachFrame = false)
    {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i)
        {
            bench.Step();
            camera->Render();
            if (waitForEachFrame)
                glFinish();
        }
        glFinish();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    Ref<Camera> camera;
    Ref<Panel> panel;
};

/// Of the whole process so far, its threads included.
long PageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

/// Reports the draws and the rebuilds of a frame.
void FrameOfSprites(benchmark::State& state, bool tweened)
{
    BenchEngine bench;
    Sprites sprites(static_cast<int>(state.range()), tweened);
    const std::int64_t drawsBefore = Graphics::DrawCount(), rebuildsBefore = sprites.panel->RebuildCount();
    for (auto _ : state)
        sprites.SecondsForFrames(bench, 1);

    using benchmark::Counter;
    state.counters["draws"] =
        Counter(static_cast<double>(Graphics::DrawCount() - drawsBefore), Counter::kAvgIterations);
    state.counters["rebuilds"] =
        Counter(static_cast<double>(sprites.panel->RebuildCount() - rebuildsBefore), Counter::kAvgIterations);
    state.SetComplexityN(state.range());
}

BENCHMARK_CAPTURE(FrameOfSprites, Still, false)->Arg(2'000);
BENCHMARK_CAPTURE(FrameOfSprites, Tweened, true)->Arg(1'000)->Arg(3'000)->Arg(10'000)->Complexity(benchmark::oN);

/// The cost of a frame per sprite with 10,000 sprites against that with 100, over the same frames of the same motion:
/// the frames after the second of a fresh world, on one world of many and on as many worlds of few as make the same
/// number of sprites drawn. Each world is made anew for each measurement, the small ones first. Frames that do not wait
/// for each other measure what the engine and the renderer's set-up cost; frames that wait, a window's whole frame.
void FramePerSpriteOfManyAgainstFew(benchmark::State& state, bool tweened, bool waitForEachFrame)
{
    constexpr int Few = 100, Many = 10'000, Frames = 20, Worlds = 30;
    double few = 0, many = 0;
    long faultsOfMany = 0;
    for (auto _ : state)
    {
        for (const auto& [count, worlds, seconds] : {std::tuple(Few, Worlds, &few), {Many, 1, &many}})
        {
            for (int world = 0; world < worlds; ++world)
            {
                BenchEngine bench;
                Sprites sprites(count, tweened);
                sprites.SecondsForFrames(bench, 2);
                const long faultsBefore = PageFaults();
                *seconds += sprites.SecondsForFrames(bench, Frames, waitForEachFrame) / (Frames * count * worlds);
                if (count == Many)
                    faultsOfMany += PageFaults() - faultsBefore;
            }
        }
    }
    state.counters["ratio"] = many / few;
    // Each side by itself, in nanoseconds a sprite, to tell which one moves the ratio.
    state.counters["ns_few"] = few * 1e9 / static_cast<double>(state.iterations());
    state.counters["ns_many"] = many * 1e9 / static_cast<double>(state.iterations());
    // Pages that the process took anew, in a frame of many.
    state.counters["faults_many"] =
        static_cast<double>(faultsOfMany) / (Frames * static_cast<double>(state.iterations()));
}
BENCHMARK_CAPTURE(FramePerSpriteOfManyAgainstFew, Still, false, false)->Iterations(5)->UseRealTime();
BENCHMARK_CAPTURE(FramePerSpriteOfManyAgainstFew, Tweened, true, false)->Iterations(5)->UseRealTime();
BENCHMARK_CAPTURE(FramePerSpriteOfManyAgainstFew, StillWaitingForEachFrame, false, true)->Iterations(5)->UseRealTime();
BENCHMARK_CAPTURE(FramePerSpriteOfManyAgainstFew, TweenedWaitingForEachFrame, true, true)->Iterations(5)->UseRealTime();

/// A still frame of a list of 10,000 sprites that its panel clips to the first 100 against one of those 100 alone.
void FrameOfAClippedListAgainstItsShownPart(benchmark::State& state)
{
    constexpr int Frames = 100;
    double shown = 0, clipped = 0;
    for (auto _ : state)
    {
        for (const auto& [count, clips, seconds] : {std::tuple(100, false, &shown), {10'000, true, &clipped}})
        {
            BenchEngine bench;
            Sprites sprites(count, false, clips);
            sprites.SecondsForFrames(bench, 2);
            *seconds += sprites.SecondsForFrames(bench, Frames);
        }
    }
    state.counters["ratio"] = clipped / shown;
}
BENCHMARK(FrameOfAClippedListAgainstItsShownPart)->Iterations(5)->UseRealTime();
} // namespace
