#pragma once

#include "platform/scene/engine_object.h"

#include <algorithm>

/// How many objects of that type exist and are not destroyed.
template <class T>
int LiveCount()
{
    return static_cast<int>(
        std::ranges::count_if(LiveObjects(), [](const auto& object) { return bool(object.template As<T>()); }));
}
