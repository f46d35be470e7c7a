/*
 * Fetches a picture for a scene object and puts it on whichever suitable component the object has.
 * `LoadTexture` decides whether a fetch is due, `LoadImage` chooses the path and acquires a
 * counted use from `DynamicAssetManager`, and `Show` hands the texture or a sprite cut from it to
 * the component. With `autoLoad` this runs at creation and in every frame. A skeleton gets a copy
 * of its page's material, and that override is withdrawn when the component is destroyed.
 */
#include "packs/textures/dynamic_asset.h"

#include "core/hierarchy_paths.h"
#include "packs/textures/set_texture_script.h"
#include "platform/base/log.h"
#include "platform/gui/gui_images.h"
#include "platform/reflect/registry.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/instantiate.h"
#include "platform/skeleton/skeleton_renderer.h"

namespace
{
/// A texture that is no wider may be a placeholder, and is asked for again.
constexpr int WidestPlaceholder = 64;

template <class T>
Ref<T> Element(DynamicAsset& self)
{
    return self.GetComponent<T>();
}

/// The first of those types that the object has.
template <class... T>
Ref<Component> FirstOf(const SceneObject& object)
{
    // The fold stops at the first type that gives a component, so the order of the template
    // arguments is the order of preference. If none matches, the last assignment leaves `found`
    // null.
    Ref<Component> found;
    (void)((found = object.GetComponent<T>()) || ...);
    return found;
}
} // namespace

void DynamicAsset::Describe(Registry& types)
{
    using Self = DynamicAsset;
    types.Class<Self, Component>("DynamicAsset")
        .Field("assetData", &Self::assetData)
        .Field("autoLoad", &Self::autoLoad)
        .Field("textureWriteEnable", &Self::textureWriteEnable)
        .Field("materialIndex", &Self::materialIndex)
        .Field("spriteInfo", &Self::spriteInfo)
        .Field("nameId", &Self::nameId)
        .Field("target", &Self::target)
        .NotSaved()
        .Field("currentPath", &Self::currentPath)
        .NotSaved()
        .Field("targetPath", &Self::targetPath)
        .NotSaved()
        .Internal("held", &Self::held)
        .Internal("mTexture", &Self::mTexture)
        .Internal("mSkeleton", &Self::mSkeleton)
        .Internal("mOriginalMat", &Self::mOriginalMat)
        .Internal("overrideMat", &Self::overrideMat)
        .Property("mImage", &Element<GuiImage>)
        .Property("mRawImage", &Element<GuiRawImage>)
        .Property("mSpriteRender", &Element<SpriteRenderer>)
        .Property("mMeshRenderer", &Element<MeshRenderer>)
        .Property("IsSpine", [](Self& self) { return bool(Element<SkeletonRenderer>(self)); })
        .Property("mainTexture", &Self::MainTexture)
        .Property("spriteName", &Self::SpriteName, &Self::SetSpriteName)
        .Method("LoadTexture", &Self::LoadTexture)
        .Method("LoadImage", &Self::LoadImage)
        .Method("CreateSprite", &Self::CreateSprite);
}

void DynamicAsset::LoadTexture(bool forceLoad)
{
    // A path of just ".bytes" is an extension without a file name and does not count as ready. An
    // empty path does count, and `LoadImage` reports it.
    const bool isAssetReady = assetData && assetData->path != ".bytes", isPathReady = !targetPath.empty();
    if (!isAssetReady && !isPathReady)
        return;

    if (forceLoad || IsOutdated())
        LoadImage(isAssetReady, isPathReady, forceLoad);
    // Runs even when nothing was fetched, so a component that was added or swapped since the last
    // call still receives the picture.
    Show(forceLoad);
}

void DynamicAsset::LoadImage(bool isAssetReady, bool isPathReady, bool isForceReload)
{
    const std::string user = Extensions::GetHierarchyPath(Owner());
    if (isAssetReady)
    {
        // Returns before anything is given up, so the picture held so far stays.
        if (assetData->path.empty())
            return Log::Error("Missing Path: " + assetData->Name());
        // Giving up the use first matters: if this was the only user, the count falls to zero, the
        // texture is destroyed and `Acquire` has to decode the file again. While others still use
        // the picture, the cached texture comes back.
        if (isForceReload)
            Hold(nullptr);
        currentPath = assetData->path;
    }
    else if (isPathReady)
        currentPath = targetPath;

    // The new use is acquired before `Hold` drops the old one. Fetching the same picture again
    // takes its count from 1 to 2 and back to 1, so it does not touch zero and the texture
    // survives.
    Hold(DynamicAssetManager::Instance()->Acquire(currentPath, textureWriteEnable, user));
}

Ref<Sprite> DynamicAsset::CreateSprite(bool forceReload)
{
    if (spriteInfo)
        return spriteInfo->CreateSprite(mTexture, forceReload);
    Log::Error("Not sprite info set for this.");
    return nullptr;
}

void DynamicAsset::SetSpriteName(const std::string& name)
{
    if (!assetData || name.empty() || !assetData->Contains(name))
        return;

    // Only an image or a sprite renderer is updated, since the other targets take the whole
    // texture. If no texture has been fetched yet the sprite set here is null, and `Show` sets the
    // real one after a successful fetch.
    spriteInfo = assetData->Find(name);
    if (const auto image = GetComponent<GuiImage>())
        image->SetSprite(CreateSprite(false));
    else if (const auto renderer = GetComponent<SpriteRenderer>())
        renderer->sprite = CreateSprite(false);
}

void DynamicAsset::OnEnable()
{
    // An object with none of these keeps its earlier `target`, which may be a material that `Show`
    // stored.
    if (const Ref<Component> element = FirstOf<GuiImage, GuiRawImage, SpriteRenderer, MeshRenderer>(Owner()))
        target = element;
}

void DynamicAsset::OnFrame()
{
    if (autoLoad)
        LoadTexture(false);
}

bool DynamicAsset::IsOutdated() const
{
    // With an unchanged path, a texture 64 pixels wide is asked for again and one of 65 is not. A
    // failed fetch leaves no texture, so the next call tries again.
    return !mTexture || mTexture->Width() <= WidestPlaceholder ||
           currentPath != (assetData ? assetData->path : targetPath);
}

void DynamicAsset::Show(bool forceLoad)
{
    target = FirstOf<GuiImage, GuiRawImage, SpriteRenderer, MeshRenderer>(Owner());
    if (const auto image = target.As<GuiImage>())
        image->SetSprite(CreateSprite(forceLoad));
    else if (const auto rawImage = target.As<GuiRawImage>())
        rawImage->SetTexture(mTexture);
    else if (const auto spriteRenderer = target.As<SpriteRenderer>())
        spriteRenderer->sprite = CreateSprite(forceLoad);
    else if (const auto meshRenderer = target.As<MeshRenderer>())
        ShowOn(*meshRenderer);
    else if (const auto script = GetComponent<SetTextureScript>())
    {
        // The script is the last resort. Here `target` becomes the material itself, or null if the
        // script has none at that index.
        const Ref<Material> material = script->GetMaterial(materialIndex);
        target = material;
        if (material)
            material->SetTexture(nameId, mTexture);
    }
}

void DynamicAsset::ShowOn(MeshRenderer& renderer)
{
    const Ref<Material> material = renderer.SharedMaterial(materialIndex);
    mSkeleton = GetComponent<SkeletonRenderer>();
    if (!material)
        Log::Error(fmt::format("material with index {0} could not be found.", materialIndex));
    else if (mSkeleton)
        ShowOn(*mSkeleton);
    else
        material->SetTexture(nameId, mTexture);
}

void DynamicAsset::ShowOn(SkeletonRenderer& skeleton)
{
    // The page's own material, since the renderer's slot may hold a stand-in: ours, or that of the object this one is
    // a clone of.
    const std::vector<Ref<AtlasPage>>& pages = skeleton.GetSkeleton().Data().pages;
    const Ref<Material>& original = pages[CheckedIndex(materialIndex, pages.size())]->material;
    // A new copy is needed when the index or the skeleton now leads to another page material. The
    // old override has to go first, because `RemoveOverride` finds it through `mOriginalMat`,
    // which is replaced just below.
    if (!overrideMat || mOriginalMat != original)
    {
        RemoveOverride();
        overrideMat = Instantiate(original);
        mOriginalMat = original;
    }
    // Only the copy takes the texture; the page's own material is left as it was.
    overrideMat->SetTexture(nameId, mTexture);
    skeleton.OverrideMaterial(*mOriginalMat, overrideMat);
}

void DynamicAsset::RemoveOverride()
{
    if (mSkeleton && mSkeleton->Data() && mOriginalMat)
        mSkeleton->OverrideMaterial(*mOriginalMat, nullptr);
}

void DynamicAsset::Hold(const Ref<DynamicAssetManager::TextureInfo>& info)
{
    mTexture = info ? info->texture : nullptr;
    // Assigning the new handle releases the previous one, whose destructor lowers the count of the
    // picture it stood for.
    held = info ? New<Use>(*info) : nullptr;
}

DynamicAsset::Use::~Use()
{
    // Undoes the increment made by `Acquire`; the constructor does not count. Lowering the count
    // may destroy the texture and unload assets, and an exception from that work must not leave a
    // destructor.
    Guarded([&] { info->SetCount(info->Count() - 1); });
}
