#pragma once

#include "platform/base/maths.h"
#include "platform/tween/ease.h"

#include <string>
#include <vector>

class Skeleton;

template <class T>
struct SkeletonKey
{
    float time = 0;
    T value{};
    Ease ease = Ease::Linear; ///< Of the way to the next key.
};

/// In the order of their times.
template <class T>
using SkeletonKeys = std::vector<SkeletonKey<T>>;

/// Relative to the setup pose: the first two are added to it, the last multiplies it.
struct BoneKeys
{
    SkeletonKeys<Vector2> position;
    SkeletonKeys<float> rotation;
    SkeletonKeys<Vector2> scale;
};

struct SlotKeys
{
    SkeletonKeys<std::string> show; ///< Names of attachments; an empty one shows nothing.
    SkeletonKeys<Color> color;
};

/// One animation of a skeleton.
struct SkeletonClip
{
    /// Poses what it has keys for, and leaves the rest. The first and the last key hold before and after them.
    void Apply(Skeleton& skeleton, float time) const;

    float duration = 0;

    // With the index of the bone or slot.
    std::vector<std::pair<int, BoneKeys>> bones;
    std::vector<std::pair<int, SlotKeys>> slots;
};
