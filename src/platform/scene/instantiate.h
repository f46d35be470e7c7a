#pragma once

#include "platform/scene/scene_object.h"

#include <optional>

struct WorldPlacement
{
    Vector3 position;
    Quaternion rotation;
};

/// A deep copy of a scene object, named "<name>(Clone)". References inside the copied tree lead to the copies, records
/// are copied, and assets are shared. The copy is complete and under `parent` before its first component is created.
/// It keeps the original's local placement unless one is given.
///
/// For a component, its object is copied and the matching component returned; an asset gives its `Duplicate`.
/// Throws `NullReferenceError` for a missing original.
Ref<EngineObject> InstantiateObject(const Ref<EngineObject>& original, const Ref<Transform>& parent,
                                    const std::optional<WorldPlacement>& placement);

template <class T>
Ref<T> Instantiate(const Ref<T>& original, const Ref<Transform>& parent = {},
                   const std::optional<WorldPlacement>& placement = {})
{
    return InstantiateObject(original, parent, placement).template As<T>();
}
