/*
 * Exposes a scene's list of tween settings to scripts, with a lookup by index.
 */
#include "effects/tweens/tween_config_array.h"

#include "platform/reflect/registry.h"

void TweenConfigArray::Describe(Registry& types)
{
    types.Class<TweenConfig>("TweenConfig")
        .Constructor()
        .Field("time", &TweenConfig::time)
        .Field("ease", &TweenConfig::ease)
        .Field("delay", &TweenConfig::delay);

    types.Class<TweenConfigArray, Component>("TweenConfigArray")
        .Field("m_configArray", &TweenConfigArray::m_configArray)
        .Method("GetFromArray", &TweenConfigArray::GetFromArray);
}

Ref<TweenConfig> TweenConfigArray::GetFromArray(int index) const
{
    // std::ssize is signed, so the comparison needs no cast. With 3 entries, 0 to 2 answer that
    // entry, while -1 and 3 answer null.
    return index >= 0 && index < std::ssize(m_configArray) ? m_configArray[index] : nullptr;
}
