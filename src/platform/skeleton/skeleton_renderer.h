#pragma once

#include "platform/render/mesh_renderer.h"
#include "platform/skeleton/skeleton.h"

/// Draws a character as its skeleton stands. It needs no `MeshFilter`.
///
/// Its material slots are the pages of the atlas, in order: what lies in a slot is drawn in place of that page's own
/// material, for this character only.
class SkeletonRenderer : public MeshRenderer
{
public:
    static void Describe(Registry& types);

    /// A pixel of the skeleton in the object's space. Below a `UiRoot`, a scale of 100 gives the natural size.
    static constexpr float UnitsPerPixel = 0.01f;

    Ref<SkeletonData> Data() const { return skeleton ? Ref(skeleton->Data()) : nullptr; }

    /// Starts over with a new skeleton.
    virtual void SetData(const Ref<SkeletonData>& data);

    /// Throws `InvalidOperationError` while there is no data.
    Skeleton& GetSkeleton() const;

    /// Empty for only the default skin. Throws `ArgumentError` for a skin that the data lacks.
    std::string SkinName() const;
    void SetSkinName(const std::string& name);

    /// Draws the pages whose material is `original` with `replacement`; null goes back to the original.
    void OverrideMaterial(const Material& original, const Ref<Material>& replacement);

    void Submit(const Camera& camera, std::vector<DrawCall>& draws) override;
    Bounds LocalBounds() const override;

private:
    /// The triangles of neighbouring slots that one draw shows.
    struct Run
    {
        Ref<Material> material;
        IndexRange indexes;
    };

    Ref<Material> MaterialFor(const Ref<AtlasPage>& page) const;

    /// Fills `mesh` with the present pose, in the object's space.
    std::vector<Run> BuildMesh() const;

    Ref<Skeleton> skeleton;
    Ref<Mesh> mesh = New<Mesh>();

    // Kept for their memory.
    mutable std::vector<Matrix> bones;
    mutable PosedTriangles posed;
};
