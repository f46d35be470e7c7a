#pragma once

#include "platform/render/mesh.h"

/// A stroke in the world's x-y plane, as it meets the shapes of one object. Shapes are given in the object's space.
class CutLine
{
public:
    CutLine(Vector2 start, Vector2 end, const Matrix& objectToWorld);

    /// The same line with left and right exchanged.
    CutLine Reversed() const { return {end, start, objectToWorld}; }

    /// Whether the stroke reaches into the mesh, and its line leaves some of the mesh on either side.
    bool Crosses(const Mesh& mesh) const;

    /// What lies to the left of the endless line. Texture coordinates, colours and sub-meshes carry over.
    Ref<Mesh> LeftOf(const Mesh& mesh) const;

    /// The same for the corners of a convex outline; empty when nothing is left.
    std::vector<Vertex> LeftOf(std::span<const Vertex> outline) const;

private:
    /// `x` runs along the stroke, from 0 at its start to 1 at its end; `y` grows to its left.
    glm::dvec2 Locate(const Vertex& vertex) const;

    Vector2 start, end;
    Matrix objectToWorld;
};
