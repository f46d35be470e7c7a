#pragma once

#include "platform/render/mesh.h"
#include "platform/skeleton/atlas_region.h"
#include "platform/skeleton/bone_pose.h"

/// The triangles of a posed skeleton, as they are collected.
struct PosedTriangles
{
    std::vector<Vertex> vertices;
    std::vector<int> indexes;
};

/// What a slot shows: a region of an atlas page on a shape that the bones move.
class Attachment : public Object
{
public:
    static void Describe(Registry& types);

    /// The same shape with the same picture. The copy of a mesh shares the shape when `linked`.
    virtual Ref<Attachment> Copy(bool linked) const = 0;

    /// `bones` lead from each bone's space to the skeleton's; `slotBone` is one of them.
    virtual void AppendTo(PosedTriangles& posed, std::span<const Matrix> bones, const Matrix& slotBone) const = 0;

    std::string name;
    Ref<AtlasRegion> region; ///< Never null.

protected:
    Attachment(std::string name, AtlasRegion& region) : name(std::move(name)), region(region) {}
};

/// A rectangle that is fixed to the bone of its slot.
class RegionAttachment final : public Attachment
{
public:
    static void Describe(Registry& types);

    RegionAttachment(std::string name, AtlasRegion& region, BonePose placement, Vector2 size);

    Ref<Attachment> Copy(bool linked) const override;
    void AppendTo(PosedTriangles& posed, std::span<const Matrix> bones, const Matrix& slotBone) const override;

    BonePose placement; ///< Of its centre.
    Vector2 size;       ///< In pixels.
};

/// Triangles whose vertices each follow one bone or a blend of several.
class MeshAttachment final : public Attachment
{
public:
    static void Describe(Registry& types);

    struct Influence
    {
        int bone = 0;
        Vector2 position; ///< In that bone's space.
        float weight = 1; ///< Those of a vertex add up to 1.
    };

    struct WeightedVertex
    {
        Vector2 uv; ///< In the upright picture of the region.
        std::vector<Influence> influences;
    };

    struct Shape
    {
        std::vector<WeightedVertex> vertices;
        std::vector<int> triangles;
    };

    MeshAttachment(std::string name, AtlasRegion& region, std::shared_ptr<const Shape> shape);

    Ref<Attachment> Copy(bool linked) const override;
    void AppendTo(PosedTriangles& posed, std::span<const Matrix> bones, const Matrix& slotBone) const override;

    const std::shared_ptr<const Shape> shape;
};
