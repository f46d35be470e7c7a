#pragma once

#include "packs/textures/dynamic_asset_data.h"
#include "packs/textures/dynamic_asset_manager.h"
#include "platform/render/material.h"

class MeshRenderer;
class SkeletonRenderer;

/// Shows a picture that a pack holds as the bytes of a PNG or JPEG file, on the first of these that its object has: an
/// image, a raw image, a sprite renderer, a mesh or skeleton renderer, a `SetTextureScript`.
/// It counts as one user of that picture however often it fetches it.
class DynamicAsset final : public Component
{
public:
    static void Describe(Registry& types);

    /// Fetches the picture if it is not the one it should have, and shows it.
    void LoadTexture(bool forceLoad);

    /// Fetches the picture of `assetData`, else that at `targetPath`, else the present one again.
    void LoadImage(bool isAssetReady, bool isPathReady, bool isForceReload);

    Ref<Sprite> CreateSprite(bool forceReload);

    /// Setting it shows that sprite of `assetData`, if there is one.
    std::string SpriteName() const { return spriteInfo ? spriteInfo->name : ""; }
    void SetSpriteName(const std::string& name);

    const Ref<Texture2D>& MainTexture() const { return mTexture; }

    Ref<DynamicAssetData> assetData; ///< Goes before `targetPath`.
    bool autoLoad = false;           ///< Runs `LoadTexture` at creation and in every frame.
    bool textureWriteEnable = false; ///< The texture stays readable.
    int materialIndex = 0;
    Ref<SpriteInfo> spriteInfo;
    std::string nameId{Material::MainTextureName}; ///< The property of a material that takes the texture.

    Ref<EngineObject> target; ///< What the picture was last put on.
    std::string currentPath;
    std::string targetPath;

private:
    /// One counted use of a picture. It ends with the handle rather than in `OnDestroy`, which does not run for a
    /// component whose object was never active.
    struct Use final : Object
    {
        explicit Use(DynamicAssetManager::TextureInfo& info) : info(info) {}
        ~Use() override;

        Ref<DynamicAssetManager::TextureInfo> info;
    };

    void OnCreate() override { OnFrame(); }
    void OnEnable() override;
    void OnFrame() override;
    void OnDestroy() override { RemoveOverride(); }

    bool IsOutdated() const;
    void Show(bool forceLoad);
    void ShowOn(MeshRenderer& renderer);
    void ShowOn(SkeletonRenderer& skeleton);
    void RemoveOverride();

    /// Gives up the picture that it holds for `info`.
    void Hold(const Ref<DynamicAssetManager::TextureInfo>& info);

    Ref<Use> held;
    Ref<Texture2D> mTexture;

    Ref<SkeletonRenderer> mSkeleton;
    Ref<Material> mOriginalMat, overrideMat; ///< One of its pages' materials, and the copy that stands in for it.
};
