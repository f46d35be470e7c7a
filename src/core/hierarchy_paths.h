#pragma once

#include "platform/scene/scene_object.h"

namespace Extensions
{
/// "Root/Child/Name".
std::string GetHierarchyPath(const SceneObject& object);

/// "/Root/Child/Name".
std::string GetHierarchyPath(const Transform& transform);

/// Follows "Root/Child/Name" from the roots of the active scene, through inactive objects too. Null when it leads
/// nowhere.
Ref<Transform> FindByHierarchyPath(std::string_view path);

void Describe(Registry& types);
} // namespace Extensions
