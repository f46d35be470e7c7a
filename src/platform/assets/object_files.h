#pragma once

#include "platform/assets/asset_loaders.h"
#include "platform/scene/world.h"

// A ".prefab" file is one object; a ".scene" file is {"objects": [...]}. Every key of an object is optional, and a
// child lies on the layer of its parent unless it says otherwise:
//
//     {"name": "Ball", "active": true, "layer": "UI",
//      "localPosition": [0, 0, 0], "localEulerAngles": [0, 0, 0], "localScale": [1, 1, 1],
//      "components": [{"type": "DragObject", "EffectDuration": 0.5, "TagGo": "@./Shadow"}],
//      "children": [{"name": "Shadow"}]}
//
// A component's keys are its saved members. An asset is referred to by its path. An object of the same file is "@" and
// its path, from a root ("@Ball/Shadow") or from the component's own object ("@.", "@../Ball"). Where a component is
// wanted, the object's first one of that type is meant; "@Ball:DragObject" names the type.

/// The loader of ".prefab" files. The result is a scene object that never runs; `Instantiate` makes copies that do.
Ref<EngineObject> LoadTemplate(const AssetFile& file);

/// A scene that is not awake yet. A failure names the file.
Ref<Scene> ReadScene(const AssetFile& file);
