/*
 * Stamps a brush on the board where rays hit the object, counts the tiles touched, and composes
 * picture, target picture and board into a texture to save. The creation step makes the board, the
 * tile grid and the brush material, and has to run before anything is drawn. The canvas material
 * holds the same render texture that the stamps go to, so it shows them without a copy. Progress
 * comes from where stamps were centred, not from pixels. Saving works on a copied material and a
 * render target of its own, so board and canvas material stay as they are.
 */
#include "effects/painting/canvas_util.h"

#include "packs/loading/resources_manager.h"
#include "platform/base/errors.h"
#include "platform/base/log.h"
#include "platform/reflect/registry.h"
#include "platform/render/graphics.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_object.h"

namespace
{
using Use = CanvasUtil::SaveMaterialUseTexture;

Ref<Texture> LoadPicture(const std::string& path)
{
    return ResourcesManager::LoadByRelativePath(path).As<Texture>();
}

// `Draw` and `MainAndDraw` leave the target picture out. The main picture needs no such test,
// because `Composite` draws it for every value.
bool FeedsTarget(Use use)
{
    return use == Use::Traget || use == Use::TragetAndDraw || use == Use::ALL;
}

// `Traget` alone leaves the board out. `Draw` and `MainAndDraw` get the same answers from both
// tests, so they feed the save shader the same textures.
bool FeedsBoard(Use use)
{
    return use == Use::Draw || use == Use::TragetAndDraw || use == Use::MainAndDraw || use == Use::ALL;
}
} // namespace

void CanvasUtil::Describe(Registry& types)
{
    types.Enum<Use>("CanvasUtil.SaveMaterialUseTexture", {{"Traget", Use::Traget},
                                                          {"Draw", Use::Draw},
                                                          {"TragetAndDraw", Use::TragetAndDraw},
                                                          {"MainAndDraw", Use::MainAndDraw},
                                                          {"ALL", Use::ALL}});
    using Self = CanvasUtil;
    // `DrawPoint` and `IsFinishDraw` are each registered twice under one name, so every overload
    // is picked by its parameter types.
    types.Class<Self, PaintBoard>("CanvasUtil")
        .Field("mSaveTexture", &Self::mSaveTexture)
        .NotSaved()
        .Internal("mCanvasMaterial", &Self::mCanvasMaterial)
        .Field("SaveTextureShader", &Self::SaveTextureShader)
        .Field("SaveTextureCoverDestColor", &Self::SaveTextureCoverDestColor)
        .Field("FillTileSpace", &Self::FillTileSpace)
        .Field("FillRate", &Self::FillRate)
        .Event("OnDrawRendererBefore", &Self::OnDrawRendererBefore)
        .Property("CanvasMaterial", &Self::CanvasMaterial, &Self::SetCanvasMaterial)
        .Property("PaintMaterial", &Self::PaintMaterial)
        .Property("FillCount", &Self::FillCount)
        .Property("Renderer", [](Self& self) { return self.GetComponent<MeshRenderer>(); })
        .Method("SetDefaultCanvasMaterial", &Self::SetDefaultCanvasMaterial)
        .Method("SetMainTexture", &Self::SetMainTexture)
        .Method("SetTargetTexture", &Self::SetTargetTexture)
        .Method("BlendToTarget", &Self::BlendToTarget)
        .Method("DrawPoint", Overload<Vector3, Color, Vector2>(&Self::DrawPoint))
        .Method("DrawPoint", Overload<const Ray&, Color, Vector2>(&Self::DrawPoint))
        .Method("ClearDrawRender", &Self::ClearDrawRender)
        .Method("GetDrawPercentage", &Self::GetDrawPercentage)
        .Method("IsFinishDraw", Overload<>(&Self::IsFinishDraw))
        .Method("IsFinishDraw", Overload<float>(&Self::IsFinishDraw))
        .Method("ReadBoard", &Self::ReadBoard)
        .Method("CreateSaveTexture", &Self::CreateSaveTexture)
        .Method("Save2Texture", &Self::Save2Texture)
        .Method("SaveResultToTexture", &Self::SaveResultToTexture)
        .Static("GetMaterial", &PaintShaders::GetMaterial);
}

Ref<Texture2D> CanvasUtil::ReadBoard()
{
    return New<Texture2D>(mRenderTexture->Read());
}

void CanvasUtil::LoadBoard(Texture& picture)
{
    // The opaque shader puts the picture in place of what the board held instead of blending the
    // two, which is how its alpha arrives as well.
    const Ref<Material> material = New<Material>(Shader::Find(Shader::Opaque));
    const ScopedRenderTarget target(mRenderTexture);
    Graphics::DrawTexture({0, 0, mRenderTexture->Size().x, mRenderTexture->Size().y}, picture, *material);
    Destroy(material);
}

// Binds the board to the material. A material set before the board exists is bound properly by the
// second call in `OnCreate`. Null is allowed: the canvas is then without a material, and the
// former one keeps the textures it had.
void CanvasUtil::SetCanvasMaterial(const Ref<Material>& material)
{
    mCanvasMaterial = material;
    if (!material)
        return;
    material->SetTexture(PaintShaders::Board, mRenderTexture);
    material->SetFloat(PaintShaders::BeginDraw, 1);
}

void CanvasUtil::SetDefaultCanvasMaterial()
{
    SetCanvasMaterial(GetComponent<MeshRenderer>()->OwnMaterial());
}

void CanvasUtil::BlendToTarget()
{
    if (mCanvasMaterial)
        mCanvasMaterial->SetFloat(PaintShaders::BlendToTarget, 1);
}

bool CanvasUtil::DrawPoint(const Ray& ray, Color color, Vector2 scale)
{
    bool stamped = false;
    // One ray can hit several of the object's mesh colliders. Each hit asks the event again and
    // gets its own stamp, and a single one that goes through makes the answer true.
    for (const Vector2& uv : HitsOf(ray))
    {
        // Asked before anything is changed, so a skipped stamp leaves both the board and the tiles
        // alone.
        if (OnDrawRendererBefore(this))
            continue;
        RenderToTexture(mRenderTexture, PaintBrush, PixelAt(uv), color, scale);
        // Touches just the tile under the stamp's centre, however large the scale makes the stamp.
        tiles.Touch(uv);
        stamped = true;
    }
    return stamped;
}

bool CanvasUtil::IsFinishDraw(float passingRate) const
{
    Log::Message(fmt::format("Draw Rate:{}", GetDrawPercentage()));
    // Without tiles the percentage is not a number, the comparison is false, and the canvas does
    // not count as finished at any rate.
    return GetDrawPercentage() >= passingRate;
}

void CanvasUtil::CreateSaveTexture(bool IsMain)
{
    const std::string_view property = IsMain ? Material::MainTextureName : PaintShaders::TargetPicture;
    // Without a canvas material or the picture asked for, the former `mSaveTexture` stays in
    // place.
    if (const Ref<Texture> picture = mCanvasMaterial ? mCanvasMaterial->GetTexture(property) : nullptr)
        mSaveTexture = New<Texture2D>(picture->Width(), picture->Height());
}

void CanvasUtil::Save2Texture(const Ref<Texture2D>& savedTexture, Use useTexture)
{
    // The flag is raised here only for the default save shader, while `SaveResultToTexture` raises
    // it for whichever shader is set.
    Composite(savedTexture, useTexture, SaveTextureShader == PaintShaders::CleanEffectSave);
}

void CanvasUtil::SaveResultToTexture(const Ref<Texture2D>& savedTexture)
{
    Composite(savedTexture, Use::ALL, true);
}

void CanvasUtil::OnCreate()
{
    CreateNoneTexture();
    CreateBoard();
    // Has to follow `CreateBoard`, since it hands `mRenderTexture` to a material that may have
    // been set before creation.
    SetCanvasMaterial(mCanvasMaterial);
    CreateFilledSign();
    SetPaintBrushShader(PaintShader);
    // Sent last, so that whoever answers finds the board, the tiles and the brush set up.
    Owner().SendMessage("OnCanvasCreated");
}

Ref<Material> CanvasUtil::MaterialFor(std::string_view shaderName) const
{
    return PaintShaders::GetMaterial(shaderName);
}

void CanvasUtil::CreateNoneTexture()
{
    mNoneTexture = LoadPicture("Textures/none_texture.png");
    // A brush that was set before creation is kept.
    if (!PaintBrush)
        PaintBrush = LoadPicture("UI/Paint/Brush.png");
}

void CanvasUtil::CreateFilledSign()
{
    // Checked ahead of the divisions below, which zero would break.
    if (FillTileSpace < 1)
        throw ArgumentError(fmt::format("FillTileSpace is {}, but must be at least 1", FillTileSpace));
    // Whole division: 256 pixels at 50 a tile give 5 tiles a side, each covering 51.2 pixels. A
    // tile size above the board's width or height, such as 300, leaves no tiles.
    tiles = {TextureWith / FillTileSpace, TextureHeigth / FillTileSpace};
}

void CanvasUtil::LoadInto(std::string_view property, const std::string& path)
{
    if (!mCanvasMaterial)
        return;
    if (const Ref<Texture> picture = LoadPicture(path))
        mCanvasMaterial->SetTexture(property, picture);
}

// The checks all come before `savedTexture` is written, so a failed one leaves its pixels as they
// were.
void CanvasUtil::Composite(const Ref<Texture2D>& savedTexture, Use useTexture, bool beginDraw)
{
    const Ref<Texture> picture = mCanvasMaterial ? mCanvasMaterial->MainTexture() : nullptr;
    if (!picture)
        throw InvalidOperationError("The canvas has no picture to save");

    const int width = picture->Width(), height = picture->Height();
    if (!savedTexture || savedTexture->Width() < width || savedTexture->Height() < height)
        throw ArgumentError(fmt::format("A texture of at least {} x {} to save into expected", width, height));

    const Ref<Material> found = MaterialFor(SaveTextureShader);
    if (!found)
        throw InvalidOperationError(fmt::format("There is no shader \"{}\" to save with", SaveTextureShader));

    // A game's ready material is shared, perhaps with this very canvas.
    const Ref<Material> material = found->Copy();
    // A texture that is not wanted, or not set on the canvas, leaves the copy with whatever the
    // save material already had under that property.
    const auto feed = [&](std::string_view property, bool wanted) {
        if (const Ref<Texture> texture = mCanvasMaterial->GetTexture(property); texture && wanted)
            material->SetTexture(property, texture);
    };
    feed(PaintShaders::TargetPicture, FeedsTarget(useTexture));
    feed(PaintShaders::Board, FeedsBoard(useTexture));
    if (beginDraw)
        material->SetFloat(PaintShaders::BeginDraw, 1);

    const Ref<RenderTexture> result = New<RenderTexture>(width, height);
    // The cover colour has to be laid down first, because the picture is drawn over it.
    ClearTexture(*result, SaveTextureCoverDestColor);
    const ScopedRenderTarget target(result);
    Graphics::DrawTexture({0, 0, picture->Size().x, picture->Size().y}, *picture, *material);
    savedTexture->SetPixels(result->Read());
}
