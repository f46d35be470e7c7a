#pragma once

#include "platform/render/gl/gl_object.h"
#include "platform/render/mesh.h"

/// A mesh's buffers.
class GpuMesh
{
public:
    /// What vertex shaders call the members of `Vertex`, by attribute location.
    static constexpr const char* AttributeNames[] = {"vertexPosition", "vertexUv", "vertexColor"};

    GpuMesh();

    void Upload(std::span<const Vertex> vertices, std::span<const int> indexes);

    /// Overwrites those from `first` on of the vertices that were uploaded.
    void UploadVertices(std::size_t first, std::span<const Vertex> vertices);
    /// Each index is a point, or a third of a triangle.
    void Draw(IndexRange range, bool points = false) const;

private:
    GlObject layout{GlObject::Kind::VertexArray};
    GlObject vertexBuffer{GlObject::Kind::Buffer}, indexBuffer{GlObject::Kind::Buffer};
};
