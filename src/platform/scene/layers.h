#pragma once

#include <string>
#include <string_view>

/// Every object lies on one of 32 layers; cameras and ray casts choose among them by a mask with one bit per layer.
namespace Layers
{
inline constexpr int Count = 32;
inline constexpr int Default = 0;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int UI = 5;
inline constexpr int Everything = -1; ///< A mask.

/// -1 for a name that no layer has.
int NameToLayer(std::string_view name);

/// Empty for a layer without a name.
std::string LayerToName(int layer);

/// The layer counts modulo 32.
constexpr int MaskOf(int layer)
{
    return static_cast<int>(1u << (layer & (Count - 1)));
}
} // namespace Layers
