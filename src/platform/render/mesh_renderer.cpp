/*
 * Hands meshes to the draw list for two kinds of renderer, one reading the object's `MeshFilter`
 * and one holding its mesh itself. Both pass a mesh and a matrix to `Renderer::SubmitMesh`. A
 * missing mesh is no error: it adds no draws and has default bounds.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/reflect/registry.h"
#include "platform/scene/scene_object.h"

namespace
{
Bounds BoundsOf(const Ref<Mesh>& mesh)
{
    return mesh ? mesh->GetBounds() : Bounds();
}
} // namespace

void MeshFilter::Describe(Registry& types)
{
    types.Class<MeshFilter, Component>("MeshFilter").Field("sharedMesh", &MeshFilter::sharedMesh);
}

void MeshRenderer::Describe(Registry& types)
{
    types.Class<MeshRenderer, Renderer>("MeshRenderer");
}

void MeshRenderer::Submit(const Camera&, std::vector<DrawCall>& draws)
{
    SubmitMesh(FilteredMesh(), GetTransform().LocalToWorld(), draws);
}

Bounds MeshRenderer::LocalBounds() const
{
    return BoundsOf(FilteredMesh());
}

Ref<Mesh> MeshRenderer::FilteredMesh() const
{
    // Looked up on each call, so a filter or mesh that is swapped shows at the next draw.
    const Ref<MeshFilter> filter = GetComponent<MeshFilter>();
    return filter ? filter->sharedMesh : nullptr;
}

void SkinnedMeshRenderer::Describe(Registry& types)
{
    types.Class<SkinnedMeshRenderer, Renderer>("SkinnedMeshRenderer")
        .Field("sharedMesh", &SkinnedMeshRenderer::sharedMesh)
        .Field("rootBone", &SkinnedMeshRenderer::rootBone)
        .Field("localBounds", &SkinnedMeshRenderer::localBounds);
}

void SkinnedMeshRenderer::Submit(const Camera&, std::vector<DrawCall>& draws)
{
    SubmitMesh(sharedMesh, BoneToWorld(), draws);
}

Bounds SkinnedMeshRenderer::LocalBounds() const
{
    return localBounds.value_or(BoundsOf(sharedMesh));
}

Bounds SkinnedMeshRenderer::WorldBounds() const
{
    // The base would use the object's own transform; the bounds must take the matrix that `Submit`
    // draws with.
    return LocalBounds().Transformed(BoneToWorld());
}

const Matrix& SkinnedMeshRenderer::BoneToWorld() const
{
    return (rootBone ? *rootBone : GetTransform()).LocalToWorld();
}
