#pragma once

#include "platform/base/object.h"

#include <vector>

class SceneObject;
class Transform;

/// The children of a transform, or the roots of a scene, in order. Removing one takes constant time.
class SiblingList
{
public:
    std::size_t Size() const { return slots.size() - gaps; }
    Transform& At(std::size_t index) const;
    std::size_t IndexOf(const Transform& member) const;
    void Add(Transform& member);
    void Remove(Transform& member);
    void Move(Transform& member, std::size_t index);

private:
    void CloseGaps() const;
    void Renumber() const;

    mutable std::vector<Ref<SceneObject>> slots;
    mutable std::size_t gaps = 0;
};
