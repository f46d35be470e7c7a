/*
 * Measures painting on a board and the repeated change of textures on dressed-up skeletons. The
 * first two benchmarks set strokes through `CanvasUtil` against bare stamps with the same brush
 * and material. The third compares a stroke step on a small and a large picture, and the last
 * looks for textures and materials that pile up. The strokes work on surfaces from `AddPicture`
 * and take their positions from `StampCentre`; a step of the engine comes before any measuring.
 */
#include "bench_engine.h"
#include "components/touch/drag_object.h"
#include "effects/dress_up/spine_attachment_change.h"
#include "effects/dress_up/spine_attachment_change2.h"
#include "effects/dress_up/spine_cloth_render.h"
#include "effects/painting/renderer_util.h"
#include "packs/textures/dynamic_asset.h"
#include "platform/assets/resources.h"
#include "platform/base/files.h"
#include "platform/physics/colliders.h"
#include "platform/render/image_files.h"
#include "platform/ui/ui_root.h"
#include "stroke_timing.h"
#include "support/game_files.h"
#include "support/live_objects.h"
#include "support/pixels.h"

#include <benchmark/benchmark.h>

namespace
{
/// On a unit quad at the origin, with a board of that size and the sample's 32-pixel brush.
Ref<RendererUtil> AddPicture(int side, Vector2 board = Vector2(256))
{
    const Ref<SceneObject> surface = SceneObject::Create();
    // Inactive while it is put together, so that the mesh, the material and the board's size are
    // set before the canvas becomes active.
    surface->SetActive(false);
    surface->AddComponent<MeshFilter>()->sharedMesh = Mesh::CreateQuad();
    surface->AddComponent<MeshCollider>();
    const Ref<Material> material = PaintShaders::GetMaterial(PaintShaders::DrawColorEffect);
    material->SetMainTexture(SolidTexture(Color::White, side, side));
    surface->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    const Ref<CanvasUtil> canvas = surface->AddComponent<CanvasUtil>();
    canvas->TextureWith = static_cast<int>(board.x);
    canvas->TextureHeigth = static_cast<int>(board.y);
    surface->SetActive(true);

    // Added once the canvas is there and active. The benchmarks read its `m_canvas`, which nothing
    // here assigns.
    const Ref<RendererUtil> picture = surface->AddComponent<RendererUtil>();
    picture->m_settlement = RendererUtil::SettlementType::MainTextureColor;
    picture->m_drawScale = Vector2(1);
    return picture;
}

/// Where a stamp of `RatioToBareStamps` has its centre on such a quad.
Vector2 StampCentre(float x, Vector2 board = Vector2(256))
{
    // Turns pixels of the board into the quad's range of -0.5 to 0.5. The 16 is half the brush, so
    // its left edge is at x: on a board of 256, x = 0 gives (-0.4375, 0.046875).
    return Vector2(x + 16, board.y - 116) / board - 0.5f;
}

/// Stamps with their ray casts, each of another colour.
void DrawPointAgainstBareGl(benchmark::State& state)
{
    BenchEngine bench;
    UseFilesOfSampleGame("colouring");
    const Ref<CanvasUtil> canvas = AddPicture(256)->m_canvas;
    bench.Step();

    state.counters["ratio"] = RatioToBareStamps(
        state, canvas->mRenderTexture, *canvas->PaintBrush, *canvas->PaintMaterial(), 200, [&](float x) {
            // Red follows x, 0.5 at x = 100, so no two positions share a colour.
            canvas->DrawPoint(Ray{{StampCentre(x), -1}}, {x / 200, 1, 1}, Vector2(1));
        });
}
BENCHMARK(DrawPointAgainstBareGl)->UseRealTime();

/// A stroke of one colour across a board of the design screen's size, 1,331 stamps a pixel apart.
void StrokeAgainstBareDraws(benchmark::State& state)
{
    BenchEngine bench;
    UseFilesOfSampleGame("colouring");
    // The brush's 32 pixels and 1,331 steps of one pixel make up the width of 1,363, so the stroke
    // stays on the board.
    const Vector2 board(1363, 768);
    const Ref<CanvasUtil> canvas = AddPicture(256, board)->m_canvas;
    bench.Step();

    const std::int64_t draws = Graphics::DrawCount();
    state.counters["ratio"] = RatioToBareStamps(
        state, canvas->mRenderTexture, *canvas->PaintBrush, *canvas->PaintMaterial(), 1331, [&](float x) {
            canvas->DrawPoint(Ray{{StampCentre(x, board), -1}}, Red, Vector2(1));
        });
    // Takes one draw off for each iteration and spreads the rest over one stroke more than there
    // are iterations: 43 draws in 10 iterations give 33 / 11 = 3.
    state.counters["strokeDraws"] =
        benchmark::Counter(static_cast<double>(Graphics::DrawCount() - draws - state.iterations()) /
                           static_cast<double>(state.iterations() + 1));
}
BENCHMARK(StrokeAgainstBareDraws)->UseRealTime();

void StrokeStepOnALargeAgainstASmallGrid(benchmark::State& state)
{
    BenchEngine bench;
    UseFilesOfSampleGame("colouring");
    UiRoot::Create();
    const Ref<DragObject> tool = SceneObject::Create()->AddComponent<DragObject>();
    const Ref<SceneObject> tip = SceneObject::Create();
    const Ref<RendererUtil> small = AddPicture(256), large = AddPicture(2048);
    bench.Step();

    // Times 200 steps of the tool. The tip has to be moved before `OnMoving`, which is handed the
    // tip and not a position.
    const auto secondsOn = [&](RendererUtil& picture) {
        return SecondsForAStroke(*picture.m_canvas->mRenderTexture, 200, [&](float x) {
            tip->GetTransform().SetPosition({StampCentre(x), 0});
            picture.OnMoving(tool, {}, tip);
        });
    };

    double smallSeconds = 0, largeSeconds = 0;
    for (auto _ : state)
    {
        // Making the large grid empties the caches, which is not to be held against whichever stroke comes first.
        large->LoadTexturePixelColor();
        secondsOn(*small);
        // Loaded again after the untimed stroke, so that both timed strokes follow a fresh load of
        // their picture.
        small->LoadTexturePixelColor();

        largeSeconds += secondsOn(*large);
        smallSeconds += secondsOn(*small);
    }
    // A stroke that hit nothing would still give a ratio, but one of two strokes without work.
    if (large->GetDrawPercentage(false) == 0)
        state.SkipWithError("The stroke missed the picture");
    // The large picture has 64 times the pixels of the small one, so a ratio near 1 means that a
    // step does not depend on the picture's size.
    state.counters["ratio"] = largeSeconds / smallSeconds;
}
BENCHMARK(StrokeStepOnALargeAgainstASmallGrid)->Iterations(100)->UseRealTime();

void GrowthOverAThousandSwaps(benchmark::State& state)
{
    BenchEngine bench;
    UseFilesOfSampleGame("dressup");
    for (const char* file : {"/Page.png", "/0.bytes", "/1.bytes"})
        WriteFile(bench.engine.BuiltInFolder() + file, EncodePng(SolidImage(Red, 32, 32)));
    WriteFile(bench.engine.BuiltInFolder() + "/Doll.skeleton", R"({
        "pages": [{"texture": "Assets/Resources/Page.png", "regions": {"cap": {"rect": [0, 0, 32, 32]}}}],
        "bones": {"root": {}}, "slots": {"hat": {"bone": "root", "show": "cap"}},
        "skins": {"default": {"hat": {"cap": {}}}}})");

    // One doll for each of the four ways to change a texture, so that they do not disturb each
    // other.
    std::array<Ref<AnimatedSkeleton>, 4> dolls;
    for (Ref<AnimatedSkeleton>& doll : dolls)
    {
        doll = SceneObject::Create()->AddComponent<AnimatedSkeleton>();
        doll->SetData(Resources::Load<SkeletonData>("Doll"));
    }
    const auto onSlot = dolls[0]->Owner().AddComponent<SpineAttachmentChange>();
    const auto onSkin = dolls[1]->Owner().AddComponent<SpineAttachmentChange2>();
    const auto onPage = dolls[2]->Owner().AddComponent<SpineClothRender>();
    const auto wholePage = dolls[3]->Owner().AddComponent<DynamicAsset>();
    bench.Step();

    int swaps = 0;
    const auto swap = [&] {
        const Ref<Texture2D> picture = SolidTexture(Green, 32, 32);
        onSlot->ChangeTexture(dolls[0]->GetSkeleton(), dolls[0], "hat", picture);
        onSkin->ChangeTexture(*dolls[1], "hat", picture);
        onPage->ChangeTexture("hat", picture);
        // Alternates between the two files, beginning with `1.bytes`, so each load asks for
        // another path than the one before.
        wholePage->targetPath = fmt::format("Assets/Resources/{}.bytes", ++swaps % 2);
        wholePage->LoadTexture(false);
        bench.Step();
    };

    // The first swap may create things that stay for good; they belong to the starting counts, not
    // to the growth.
    swap();
    const int textures = LiveCount<Texture>(), materials = LiveCount<Material>();
    for (auto _ : state)
        swap();
    // The difference over the whole run, not per swap. Each swap makes a new picture, so if all of
    // them were kept this would reach at least 1,000.
    state.counters["newTextures"] = LiveCount<Texture>() - textures;
    state.counters["newMaterials"] = LiveCount<Material>() - materials;
}
// The fixed number of iterations keeps the growth counters comparable from run to run.
BENCHMARK(GrowthOverAThousandSwaps)->Iterations(1000)->UseRealTime();
} // namespace
