/*
 * Works in two stages that share one page index. At creation each atlas page's material is copied
 * and set as an override on the renderer, then a routine draws one page a frame into a render
 * texture and hangs it in the copied material. Covering a region later means drawing a cloth
 * texture over that region's patch of its page's render texture. `isAwake` separates the stages:
 * one `ChangeTexture` refuses to work before it, the other waits for it in a routine.
 */
#include "effects/dress_up/spine_cloth_render.h"

#include "packs/loading/resources_manager.h"
#include "platform/assets/asset_source.h"
#include "platform/base/errors.h"
#include "platform/base/log.h"
#include "platform/reflect/registry.h"
#include "platform/render/graphics.h"
#include "platform/scene/scene_object.h"

namespace
{
constexpr char ClothShader[] = "Shader/SpineClothRender.shader";

// Stretches the whole texture over `patch` of the target. Copying a page and covering a region
// both end here and differ only in the patch and in `applyPMA`.
void DrawInto(RenderTexture& target, const Ref<Texture>& texture, const UvPatch& patch, bool applyPMA)
{
    const Ref<Shader> shader = ResourcesManager::LoadByRelativePath(ClothShader).As<Shader>();
    if (!shader)
        throw InvalidOperationError(fmt::format("The game has no \"{}\"", ClothShader));

    const Ref<Material> material = New<Material>(shader);
    // A null texture is drawn as the black one, so the patch is still painted over instead of
    // keeping its old pixels.
    material->SetMainTexture(texture ? texture : Texture2D::Black());
    material->SetFloat("_ApplyPMA", applyPMA);

    // Each uv serves twice: as the place in the texture that is read, and, through the patch, as
    // the place in the target that is written.
    const auto corner = [&](Vector2 uv) { return Vertex{{patch.At(uv), 0}, uv}; };
    const ScopedRenderTarget active(target);
    Graphics::DrawQuad({corner({0, 1}), corner({1, 1}), corner({1, 0}), corner({0, 0})}, *material,
                       Graphics::UnitProjection());
}
} // namespace

void SpineClothRender::Describe(Registry& types)
{
    using Self = SpineClothRender;
    using Name = const std::string&;
    using Picture = const Ref<Texture>&;
    // `ChangeTexture` and `RenderToRenderTexture` are registered twice under one name; the
    // spelled-out parameter lists pick the overload, which a bare member pointer could not.
    types.Class<Self, Component>("SpineClothRender")
        .Internal("skeleton", &Self::skeleton)
        .Internal("skeletonRender", &Self::skeletonRender)
        .Internal("m_Materials", &Self::m_Materials)
        .Internal("m_RenderTextures", &Self::m_RenderTextures)
        .Internal("m_Textures", &Self::m_Textures)
        .Field("isAwake", &Self::isAwake, Scripts::ReadOnly)
        .NotSaved()
        .Method("Prepare", &Self::Prepare)
        .Method("ChangeTexture",
                Overload<const Ref<Skeleton>&, const Ref<MeshRenderer>&, Name, Picture>(&Self::ChangeTexture))
        .Method("ChangeTexture", Overload<Name, Picture>(&Self::ChangeTexture))
        .Method("Cover", &Self::Cover)
        .Method("GetAtlasRegion", &Self::GetAtlasRegion)
        .Method("GetRenderTextureIndex", &Self::GetRenderTextureIndex)
        .Method("RenderToRenderTexture",
                Overload<RenderTexture&, Picture, AtlasRegion&, bool>(&Self::RenderToRenderTexture))
        .Method("RenderToRenderTexture",
                Overload<RenderTexture&, Picture, const std::vector<float>&, bool, bool>(&Self::RenderToRenderTexture))
        .Method("UnloadAssetWithCloth", &Self::UnloadAssetWithCloth);
}

void SpineClothRender::Prepare()
{
    if (skeleton)
        return;
    skeletonRender = GetComponent<SkeletonRenderer>();
    skeleton = skeletonRender->GetSkeleton();
}

// The first two parameters are ignored; the character is the component's own. The attachment's
// name, which serves as the region's name, is read now, so a slot that changes during the wait
// does not redirect the cover.
void SpineClothRender::ChangeTexture(const Ref<Skeleton>&, const Ref<MeshRenderer>&, const std::string& slotName,
                                     const Ref<Texture>& texture)
{
    // This overload may run before `isAwake`, so it makes sure of the skeleton itself.
    Prepare();
    if (const Ref<Slot> slot = skeleton->FindSlot(slotName))
        StartRoutine(CoCover(slot->attachment->name, texture));
}

void SpineClothRender::ChangeTexture(const std::string& slotName, const Ref<Texture>& texture)
{
    // `CoAwake` sets the flag after `CopyMaterials` has called `Prepare`, so past this check the
    // skeleton is known.
    if (!isAwake)
        throw InvalidOperationError(fmt::format("The slot \"{}\" cannot be covered before isAwake", slotName));
    if (const Ref<Slot> slot = skeleton->FindSlot(slotName))
        Cover(slot->attachment->name, texture);
}

// Needs only the region's own page, not `isAwake`: a region of page 0 can be covered while page 1
// still waits for its copy.
void SpineClothRender::Cover(const std::string& regionName, const Ref<Texture>& newTexture)
{
    const Ref<AtlasRegion> region = GetAtlasRegion(regionName);
    if (!region)
        throw ArgumentError(fmt::format("There is no region \"{}\"", regionName));

    const int index = GetRenderTextureIndex(regionName);
    // The list grows by one a page. With three pages and one copied, index 0 passes while 1 and 2
    // are refused, as is the -1 of a page without a matching material.
    if (index < 0 || index >= std::ssize(m_RenderTextures))
        throw InvalidOperationError(fmt::format("The page of the region \"{}\" is not copied yet", regionName));
    RenderToRenderTexture(*m_RenderTextures[index], newTexture, *region, true);
}

Ref<AtlasRegion> SpineClothRender::GetAtlasRegion(std::string_view regionName) const
{
    return skeleton->Data().FindRegion(regionName);
}

// Compares names because `m_Materials` holds copies, which are never the same object as the page's
// own material. The first match wins.
int SpineClothRender::GetRenderTextureIndex(std::string_view regionName) const
{
    if (const Ref<AtlasRegion> region = GetAtlasRegion(regionName))
        for (int index = 0; index < std::ssize(m_Materials); ++index)
            if (m_Materials[index]->Name() == region->page->material->Name())
                return index;
    return -1;
}

void SpineClothRender::RenderToRenderTexture(RenderTexture& rt, const Ref<Texture>& tex, AtlasRegion& region,
                                             bool applyPMA)
{
    DrawInto(rt, tex, region.uv, applyPMA);
}

void SpineClothRender::RenderToRenderTexture(RenderTexture& rt, const Ref<Texture>& tex, const std::vector<float>& uvs,
                                             bool rotate, bool applyPMA)
{
    // Index 3 is the highest one read below, so a list of fewer than four values stops here;
    // further values are ignored.
    CheckedIndex(3, uvs.size());
    DrawInto(rt, tex, {{uvs[0], uvs[1]}, {uvs[2], uvs[3]}, rotate}, applyPMA);
}

// The list is emptied as it is walked, so a second call finds nothing to do. This character draws
// from the copies by then and does not need the originals.
void SpineClothRender::UnloadAssetWithCloth()
{
    for (const Ref<Texture>& texture : std::exchange(m_Textures, {}))
        if (const Ref<Texture2D> picture = texture.As<Texture2D>())
            picture->UnloadFromGpu();
}

void SpineClothRender::OnCreate()
{
    // Must come before the routine: with `m_Materials` still empty, `CoAwake` would find nothing
    // to copy and set `isAwake` at once.
    CopyMaterials();
    settingUp = StartRoutine(CoAwake());
}

// `CoAwake` keeps its progress in the size of `m_RenderTextures`, so a restart goes on where it
// stopped: with two of five pages done, at index 2.
void SpineClothRender::OnEnable()
{
    // Deactivating the object has ended the routine half-way.
    if (settingUp && !settingUp.IsRunning() && !isAwake && !m_RenderTextures.empty())
        settingUp = StartRoutine(CoAwake());
}

// The override belongs to this renderer, so the atlas's own materials stay as they are. The order
// of the pages fixes the index for both lists.
void SpineClothRender::CopyMaterials()
{
    Prepare();
    for (const Ref<AtlasPage>& page : skeleton->Data().pages)
        skeletonRender->OverrideMaterial(*page->material, m_Materials.emplace_back(page->material->Copy()));
}

void SpineClothRender::CopyPage(Material& material)
{
    const Ref<Texture> original = material.MainTexture();
    Log::Message(original ? original->Name() : "Null");

    Ref<RenderTexture> copy;
    if (original)
    {
        copy = New<RenderTexture>(original->Width(), original->Height());
        // The page is copied without `applyPMA`, unlike a cover.
        DrawInto(*copy, original, {}, false);
        material.SetMainTexture(copy);
        m_Textures.push_back(original);
    }
    // Pushed even when null: the indices stay in step with `m_Materials`, and the loop in
    // `CoAwake`, which counts by this list, moves on.
    m_RenderTextures.push_back(copy);
}

Routine SpineClothRender::CoAwake()
{
    while (m_RenderTextures.size() < m_Materials.size())
    {
        CopyPage(*m_Materials[m_RenderTextures.size()]);
        co_await EndOfFrame();
    }
    // Runs once every page has had its turn. `isAwake` comes last, as it releases the waiting
    // covers.
    UnloadUnusedAssets();
    isAwake = true;
}

// The parameters are taken by value because the routine outlives the call that started it;
// references could dangle after the first wait.
Routine SpineClothRender::CoCover(std::string regionName, Ref<Texture> texture)
{
    // In step with the set-up, so that a cover that was asked for later cannot come first and be painted over.
    while (!isAwake)
        co_await EndOfFrame();
    Cover(regionName, texture);
}
