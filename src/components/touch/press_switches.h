#pragma once

#include "platform/scene/scene_object.h"

/// Releasing and locking draggable objects from outside. A missing object is passed over.
/// `restoreSaveTransform` puts the object back, at once, to what its `TransformUtil` has saved.
namespace GameUtils
{
/// `bBoxCollider` also disables its 3D and 2D box colliders.
void SetPressFalse(const Ref<SceneObject>& obj, bool restoreSaveTransform, bool bBoxCollider);

/// Switches its `DragObject` and its 3D box collider.
void SetDragEnable(const Ref<SceneObject>& obj, bool b, bool restoreSaveTransform);

/// For the children, and with `toChild` for the grandchildren too.
void SetChildDragEnable(const Ref<SceneObject>& obj, bool b, bool restoreSaveTransform, bool toChild);
} // namespace GameUtils

/// Switches the object's 3D and 2D box colliders.
void EnableCollider(const Ref<SceneObject>& go, bool b);

void DescribePressSwitches(Registry& types);
