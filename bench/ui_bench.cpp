#include "bench_engine.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/tween/tweens.h"
#include "platform/ui/picture_widgets.h"
#include "platform/ui/ui_camera.h"
#include "platform/ui/ui_root.h"

#include <benchmark/benchmark.h>

namespace
{
/// Small sprites of one atlas in one panel, drawn every frame. Reports the draws and the rebuilds of a frame.
void FrameOfSprites(benchmark::State& state, bool tweened)
{
    BenchEngine bench;
    SceneObject& root = UiRoot::Create()->Owner();
    const Ref<Atlas> atlas = SceneObject::Create()->AddComponent<Atlas>();
    atlas->texture = Texture2D::White();
    atlas->sprites["dot"] = {{0, 0, 1, 1}};

    for (int i = 0; i < state.range(); ++i)
    {
        const Ref<SpriteWidget> sprite = SceneObject::Create("dot", root.GetTransform())->AddComponent<SpriteWidget>();
        sprite->atlas = atlas;
        sprite->spriteName = "dot";
        sprite->SetDimensions(2, 2);
        sprite->SetDepth(i % 7);
        sprite->GetTransform().SetLocalPosition(Vector3(i % 100 * 3, i / 100 * 3, 0));
        if (tweened)
            Tweens::LocalMoveX(sprite->GetTransform(), -300, 1).SetLoops(-1, LoopType::Yoyo);
    }

    const Ref<Camera> camera = UiCamera::GetCamera();
    camera->targetTexture = New<RenderTexture>(256, 256);
    camera->Render();
    const Panel& panel = *root.GetComponent<Panel>();
    const std::int64_t drawsBefore = Graphics::DrawCount(), rebuildsBefore = panel.RebuildCount();
    camera->SetEnabled(false);

    for (auto _ : state)
    {
        bench.Step();
        camera->Render();
    }

    using benchmark::Counter;
    state.counters["draws"] =
        Counter(static_cast<double>(Graphics::DrawCount() - drawsBefore), Counter::kAvgIterations);
    state.counters["rebuilds"] =
        Counter(static_cast<double>(panel.RebuildCount() - rebuildsBefore), Counter::kAvgIterations);
    state.SetComplexityN(state.range());
}

BENCHMARK_CAPTURE(FrameOfSprites, Still, false)->Arg(2'000);
BENCHMARK_CAPTURE(FrameOfSprites, Tweened, true)->Arg(1'000)->Arg(3'000)->Arg(10'000)->Complexity(benchmark::oN);
} // namespace
