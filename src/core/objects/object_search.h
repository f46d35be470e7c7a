#pragma once

#include "platform/scene/scene_object.h"

// Every search also finds inactive objects, and gives null when it finds nothing or has nowhere to start.

namespace QZUtils
{
/// Among the direct children only.
Ref<SceneObject> FindGameObjectByName(const Ref<SceneObject>& parent, std::string_view name);

/// The direct children first, then the whole subtree of each in turn.
Ref<SceneObject> FindGameObjectByNameInAllChildren(const Ref<SceneObject>& parent, std::string_view name);

template <class T>
Ref<T> FindComponent(const Ref<SceneObject>& go, std::string_view name)
{
    const Ref<SceneObject> found = FindGameObjectByNameInAllChildren(go, name);
    return found ? found->GetComponent<T>() : nullptr;
}
} // namespace QZUtils

namespace GameUtils
{
enum class StringSearchType
{
    StartWith,
    Contains,
};

/// Every character of `separator` ends a step of the path, and empty steps count.
Ref<SceneObject> FindGameObjectByName(const Ref<SceneObject>& parent, std::string_view path,
                                      std::string_view separator = "/");

/// The same, but the last step is only a part of the name.
Ref<SceneObject> FindGameObjectStartWith(const Ref<SceneObject>& parent, std::string_view path,
                                         StringSearchType searchType, std::string_view separator = "/");

/// With `child`, the first in the subtree, parents first.
template <class T>
Ref<T> FindComponent(const Ref<SceneObject>& obj, bool child = false)
{
    if (!obj)
        return nullptr;
    return child ? obj->GetComponentInChildren<T>(true) : obj->GetComponent<T>();
}

template <class T>
Ref<T> GetComponent(const Ref<SceneObject>& parent, std::string_view path, std::string_view separator = "/")
{
    return FindComponent<T>(FindGameObjectByName(parent, path, separator));
}

template <class T>
Ref<T> GetComponentStartWith(const Ref<SceneObject>& parent, std::string_view path, StringSearchType searchType,
                             std::string_view separator = "/")
{
    return FindComponent<T>(FindGameObjectStartWith(parent, path, searchType, separator));
}

/// Adds one only to an object that has none.
template <class T>
Ref<T> AddBehaviour(const Ref<SceneObject>& go)
{
    return go ? go->GetOrAddComponent<T>() : nullptr;
}

template <class T>
void DestroyBehaviour(const Ref<SceneObject>& go)
{
    Destroy(FindComponent<T>(go));
}

/// Answers whether there is a `T`.
template <class T>
bool EnableBehaviour(const Ref<SceneObject>& obj, bool b)
{
    const Ref<T> component = FindComponent<T>(obj);
    if (!component)
        return false;
    component->SetEnabled(b);
    return true;
}

template <class T>
bool IsBehaviourEnabled(const Ref<SceneObject>& obj)
{
    const Ref<T> component = FindComponent<T>(obj);
    return component && component->Enabled();
}

void ActiveGameObject(const Ref<SceneObject>& obj, bool active);

/// `objName` is that of a direct child.
void ActiveGameObject(const Ref<SceneObject>& parent, std::string_view objName, bool active);

void LuaDestroy(const Ref<EngineObject>& go);
} // namespace GameUtils

void DescribeObjectSearch(Registry& types);
