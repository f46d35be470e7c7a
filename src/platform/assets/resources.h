#pragma once

#include "platform/assets/asset_source.h"

/// The built-in resources: the files of "Assets/Resources/", which ship with the app outside any pack.
namespace Resources
{
AssetSource& Source();

/// `name` lies below "Assets/Resources/" and has no extension: "Prefab/TipsPop". Null when there is no such `type`.
Ref<EngineObject> Load(std::string_view name, const TypeInfo& type);

template <class T = EngineObject>
Ref<T> Load(std::string_view name)
{
    return Load(name, TypeOf<T>()).template As<T>();
}

void Describe(Registry& types);
} // namespace Resources
