#pragma once

#include "platform/render/render_texture.h"
#include "platform/skeleton/skeleton_renderer.h"

/// Gives the character on its object private copies of its atlas pages, one a frame, and paints clothes into them.
class SpineClothRender final : public Component
{
public:
    static void Describe(Registry& types);

    /// Finds the character, unless it has one.
    void Prepare();

    /// Covers the region that the slot shows as soon as the pages are copied. An unknown slot is passed over.
    void ChangeTexture(const Ref<Skeleton>& sk, const Ref<MeshRenderer>& rd, const std::string& slotName,
                       const Ref<Texture>& texture);

    /// The same at once. Throws `InvalidOperationError` until the pages are copied.
    void ChangeTexture(const std::string& slotName, const Ref<Texture>& texture);

    /// Replaces the region's pixels by those of the texture, premultiplied; without a texture it becomes empty.
    /// Throws for an unknown region, and for one whose page is not copied yet.
    void Cover(const std::string& regionName, const Ref<Texture>& newTexture);

    /// Null and -1 for an unknown region.
    Ref<AtlasRegion> GetAtlasRegion(std::string_view regionName) const;
    int GetRenderTextureIndex(std::string_view regionName) const;

    void RenderToRenderTexture(RenderTexture& rt, const Ref<Texture>& tex, AtlasRegion& region, bool applyPMA);

    /// `uvs` are u and v of the top-left corner, then of the bottom-right one.
    void RenderToRenderTexture(RenderTexture& rt, const Ref<Texture>& tex, const std::vector<float>& uvs, bool rotate,
                               bool applyPMA);

    /// Takes the original pages off the GPU. They go back there when another character is drawn with them.
    void UnloadAssetWithCloth();

    bool isAwake = false; ///< The pages are copied.

private:
    void OnCreate() override;
    void OnEnable() override;

    void CopyMaterials();
    void CopyPage(Material& material);
    Routine CoAwake();
    Routine CoCover(std::string regionName, Ref<Texture> texture);

    Ref<Skeleton> skeleton;
    Ref<SkeletonRenderer> skeletonRender;

    // By page.
    std::vector<Ref<Material>> m_Materials;
    std::vector<Ref<RenderTexture>> m_RenderTextures;

    std::vector<Ref<Texture>> m_Textures; ///< The originals that were copied.
    Routine settingUp;
};
