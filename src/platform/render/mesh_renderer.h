#pragma once

#include "platform/render/renderer.h"

/// Holds an object's mesh, for its renderer and its collider.
class MeshFilter final : public Component
{
public:
    static void Describe(Registry& types);

    Ref<Mesh> sharedMesh;
};

/// Draws the mesh of the object's `MeshFilter`.
class MeshRenderer : public Renderer
{
public:
    static void Describe(Registry& types);

    void Submit(const Camera& camera, std::vector<DrawCall>& draws) override;
    Bounds LocalBounds() const override;

private:
    Ref<Mesh> FilteredMesh() const;
};

/// Draws a mesh that follows a bone as a whole.
class SkinnedMeshRenderer final : public Renderer
{
public:
    static void Describe(Registry& types);

    void Submit(const Camera& camera, std::vector<DrawCall>& draws) override;

    /// In the space of the root bone: `localBounds`, or else the mesh's.
    Bounds LocalBounds() const override;
    Bounds WorldBounds() const override;

    Ref<Mesh> sharedMesh;
    Ref<Transform> rootBone; ///< Without one, the object's own transform.
    std::optional<Bounds> localBounds;

private:
    const Matrix& BoneToWorld() const;
};
