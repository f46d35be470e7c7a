/*
 * Measures two drawing costs: quads stamped through a material, as a ratio to bare GL calls, and a
 * camera's whole frame of stacked half-transparent sprites. Each benchmark makes its own engine
 * before any texture, material or scene object. Both wait for the GPU to finish, so they are
 * registered to go by wall-clock time.
 */
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "player/all_types.h"
#include "stroke_timing.h"
#include "support/pixels.h"
#include "support/temporary_folder.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

namespace
{
struct HeadlessEngine
{
    TemporaryFolder folder;
    // Declared after the folder, so it is destroyed first, while its app and data paths still
    // exist.
    Engine engine{{.appFolder = folder / "app", .dataFolder = folder / "data"}, DescribeAllTypes};
};

void QuadThroughAMaterialAgainstBareGl(benchmark::State& state)
{
    HeadlessEngine headless;
    const Ref<RenderTexture> board = New<RenderTexture>(256, 256, 16);
    const Ref<Texture2D> brush = SolidTexture({1, 0, 0, 0.5f}, 32, 32);
    const Ref<Material> material = Material::Default()->Copy();
    const auto throughMaterial = [&](float x) {
        const ScopedRenderTarget target(board);
        material->SetMainColor({x / 200, 1, 1});
        Graphics::DrawTexture({x, 100, 32, 32}, *brush, *material);
    };

    // The count must match the 200 that the lambda divides by: the tint then runs from 0 to 199 /
    // 200 = 0.995, as on the bare side.
    state.counters["ratio"] = RatioToBareStamps(state, board, *brush, *material, 200, throughMaterial);
}
BENCHMARK(QuadThroughAMaterialAgainstBareGl)->UseRealTime();

void FrameOfFullScreenLayers(benchmark::State& state)
{
    HeadlessEngine headless;
    const Ref<Camera> camera = SceneObject::Create()->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 3.84f;
    camera->nearClipPlane = -1;
    for (int layer = 0; layer < state.range(0); ++layer)
        SceneObject::Create()->AddComponent<SpriteRenderer>()->sprite =
            New<Sprite>(*SolidTexture({1, 0, 0, 0.5f}, 1363, 768));

    // An untimed frame takes whatever is done only on the first draw.
    camera->Render();
    for (auto _ : state)
    {
        camera->Render();
        // GL calls may only queue work, so without this wait the loop could time the CPU's share
        // alone.
        glFinish();
    }
}
BENCHMARK(FrameOfFullScreenLayers)->Arg(1)->Arg(4)->UseRealTime()->Unit(benchmark::kMillisecond);
} // namespace
