#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "player/all_types.h"
#include "support/pixels.h"
#include "support/temporary_folder.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
struct HeadlessEngine
{
    TemporaryFolder folder;
    Engine engine{{.appFolder = folder / "app", .dataFolder = folder / "data"}, DescribeAllTypes};
};

template <class Stamp>
double SecondsForAStroke(Stamp stamp)
{
    const auto start = std::chrono::steady_clock::now();
    for (float x = 0; x < 200; ++x)
        stamp(x);
    glFinish();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// The bare calls draw with the program, texture and buffers that the material's draw left bound.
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

    throughMaterial(0);
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    const GLint objectToClip = glGetUniformLocation(program, "objectToClip");
    const GLint color = glGetUniformLocation(program, "_Color");
    const auto bare = [&](float x) {
        const float matrix[] = {0.25f, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, 0, 0, x / 128 - 1, 1 - 132 / 128.0f, 0, 1};
        glUniformMatrix4fv(objectToClip, 1, GL_FALSE, matrix);
        glUniform4f(color, x / 200, 1, 1, 1);
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
    };

    double materialSeconds = 0, bareSeconds = 0;
    for (auto _ : state)
    {
        materialSeconds += SecondsForAStroke(throughMaterial);
        bareSeconds += SecondsForAStroke(bare);
    }
    state.counters["ratio"] = materialSeconds / bareSeconds;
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

    camera->Render();
    for (auto _ : state)
    {
        camera->Render();
        glFinish();
    }
}
BENCHMARK(FrameOfFullScreenLayers)->Arg(1)->Arg(4)->UseRealTime()->Unit(benchmark::kMillisecond);
} // namespace
