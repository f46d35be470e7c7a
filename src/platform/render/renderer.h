#pragma once

#include "platform/render/draw_call.h"
#include "platform/scene/component.h"

#include <list>

class Camera;

/// The base of whatever cameras draw. While it is enabled, every camera that sees its layer asks it to `Submit`.
class Renderer : public Component
{
public:
    static void Describe(Registry& types);

    /// Those that are active and enabled, in the order they became so.
    static std::vector<Ref<Renderer>> AllEnabled();

    /// Appends its draws. Called only when a picture is really made, which makes it the place to rebuild a stale mesh.
    virtual void Submit(const Camera& camera, std::vector<DrawCall>& draws) = 0;

    /// In its own space, and in the world's.
    virtual Bounds LocalBounds() const { return {}; }
    virtual Bounds WorldBounds() const;

    /// Null for a slot that is empty or not there.
    Ref<Material> SharedMaterial(int slot = 0) const;
    void SetSharedMaterial(const Ref<Material>& material);

    /// The slot's material, first replaced by a copy unless it is this renderer's own: changing it affects no other.
    Ref<Material> OwnMaterial(int slot = 0);
    std::vector<Ref<Material>> OwnMaterials();

    /// Fills the first slot with a material that `OwnMaterial` will not copy.
    void SetOwnMaterial(const Ref<Material>& material);

    std::vector<Ref<Material>> sharedMaterials;
    int sortingOrder = 0; ///< See `DrawCall`.

protected:
    /// An override calls these.
    void OnEnable() override;
    void OnDisable() override;

    /// Appends a draw for each material, of the sub-mesh of that number or else of the last one.
    void SubmitMesh(const Ref<Mesh>& mesh, const Matrix& matrix, std::vector<DrawCall>& draws) const;

private:
    std::vector<Ref<Material>> ownMaterials; ///< By slot.
    std::optional<std::list<Renderer*>::iterator> listed;
};
