/*
 * Keeps a mesh's vertices and indexes in two buffers, and in a vertex array the layout that ties
 * them together. The constructor records that layout once; uploads then replace the buffers'
 * contents without touching it, and a draw only has to bind the vertex array.
 */
#include "platform/render/gl/gpu_mesh.h"

#include <GLES3/gl3.h>

namespace
{
const void* BufferOffset(std::size_t bytes)
{
    return reinterpret_cast<const void*>(bytes);
}

void SetAttribute(GLuint location, int floats, std::size_t offset)
{
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, floats, GL_FLOAT, GL_FALSE, sizeof(Vertex), BufferOffset(offset));
}
} // namespace

GpuMesh::GpuMesh()
{
    // The vertex array comes first because it records the index buffer's binding, which is why
    // `Upload` and `Draw` never bind that buffer themselves.
    glBindVertexArray(layout);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    // The locations follow the order of `AttributeNames`, which `Program::Link` binds before
    // linking.
    SetAttribute(0, 3, offsetof(Vertex, position));
    SetAttribute(1, 2, offsetof(Vertex, uv));
    SetAttribute(2, 4, offsetof(Vertex, color));
}

void GpuMesh::Upload(std::span<const Vertex> vertices, std::span<const int> indexes)
{
    glBindVertexArray(layout);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, vertices.size_bytes(), vertices.data(), GL_DYNAMIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexes.size_bytes(), indexes.data(), GL_DYNAMIC_DRAW);
}

void GpuMesh::UploadVertices(std::size_t first, std::span<const Vertex> vertices)
{
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(first * sizeof(Vertex)), vertices.size_bytes(),
                    vertices.data());
}

void GpuMesh::Draw(IndexRange range, bool points) const
{
    glBindVertexArray(layout);
    // GL takes the count in indexes but the start in bytes: a range from index 6 starts at byte
    // 24.
    glDrawElements(points ? GL_POINTS : GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
                   BufferOffset(range.first * sizeof(int)));
}
