#pragma once

#include "platform/scene/component.h"
#include "platform/tween/ease.h"

struct TweenConfig final : Object
{
    float time = 0;
    Ease ease = Ease::Unset;
    float delay = 0;
};

/// Tween settings that a scene holds for its scripts.
class TweenConfigArray final : public Component
{
public:
    static void Describe(Registry& types);

    /// Null outside the array.
    Ref<TweenConfig> GetFromArray(int index) const;

    std::vector<Ref<TweenConfig>> m_configArray;
};
