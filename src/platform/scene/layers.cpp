/*
 * Turns layer names into numbers and back through one table built at compile time, where a layer
 * without a name holds an empty string.
 */
#include "platform/scene/layers.h"

#include <algorithm>
#include <array>

namespace
{
constexpr std::array<std::string_view, Layers::Count> Names = [] {
    std::array<std::string_view, Layers::Count> names;
    names[Layers::Default] = "Default";
    names[Layers::IgnoreRaycast] = "Ignore Raycast";
    names[Layers::UI] = "UI";
    names[8] = "DragObjectCollider";
    return names;
}();
} // namespace

int Layers::NameToLayer(std::string_view name)
{
    const auto found = std::ranges::find(Names, name);
    // Without the `empty` test an empty name would find layer 1, the first unnamed one.
    return name.empty() || found == Names.end() ? -1 : static_cast<int>(found - Names.begin());
}

std::string Layers::LayerToName(int layer)
{
    return std::string(layer >= 0 && layer < Count ? Names[layer] : "");
}
