/*
 * Releases or locks draggable objects by finding the `DragObject` on each and switching box
 * colliders along with it. `SetChildDragEnable` walks the children and hands each to
 * `SetDragEnable`, so a child is treated just as a single object is. `DescribePressSwitches`
 * registers the three `GameUtils` functions, but not `EnableCollider`.
 */
#include "components/touch/press_switches.h"

#include "components/touch/drag_object.h"
#include "core/objects/object_search.h"
#include "platform/physics/physics.h"
#include "platform/reflect/registry.h"

void EnableCollider(const Ref<SceneObject>& go, bool b)
{
    GameUtils::EnableBehaviour<BoxCollider>(go, b);
    GameUtils::EnableBehaviour<BoxCollider2D>(go, b);
}

void GameUtils::SetPressFalse(const Ref<SceneObject>& obj, bool restoreSaveTransform, bool bBoxCollider)
{
    if (const Ref<DragObject> drag = FindComponent<DragObject>(obj))
    {
        drag->SetPressFalse();
        if (restoreSaveTransform)
            drag->RestoreSavedTransform();
    }
    // Stands outside the check above, so an object without a `DragObject` has its colliders
    // disabled too.
    if (bBoxCollider)
        EnableCollider(obj, false);
}

void GameUtils::SetDragEnable(const Ref<SceneObject>& obj, bool b, bool restoreSaveTransform)
{
    if (const Ref<DragObject> drag = FindComponent<DragObject>(obj))
    {
        drag->SetEnabled(b);
        if (!b)
            drag->RemoveEventFocus();
        if (restoreSaveTransform)
            drag->RestoreSavedTransform();
    }
    // Leaves a `BoxCollider2D` as it was, unlike `EnableCollider`.
    EnableBehaviour<BoxCollider>(obj, b);
}

void GameUtils::SetChildDragEnable(const Ref<SceneObject>& obj, bool b, bool restoreSaveTransform, bool toChild)
{
    if (!obj)
        return;

    for (const Ref<Transform>& child : obj->GetTransform().Children())
    {
        SetDragEnable(child->Owner(), b, restoreSaveTransform);
        // Passing false ends the descent at the grandchildren; passing `toChild` on would walk the
        // whole tree.
        if (toChild)
            SetChildDragEnable(child->Owner(), b, restoreSaveTransform, false);
    }
}

void DescribePressSwitches(Registry& types)
{
    types.Statics("GameUtils")
        .Static("SetPressFalse", &GameUtils::SetPressFalse)
        .Static("SetDragEnable", &GameUtils::SetDragEnable)
        .Static("SetChildDragEnable", &GameUtils::SetChildDragEnable);
}
