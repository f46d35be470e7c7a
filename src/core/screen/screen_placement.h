#pragma once

#include "core/maths/vector_arithmetic.h"
#include "platform/scene/scene_object.h"

/// A corner or an edge of the screen. Scenes store these numbers.
enum class AnchorType
{
    BottomLeft,
    BottomRight,
    TopRight,
    Center,
    Left,
    Top,
    Bottom,
    Right,
    TopLeft,
};

namespace GameUtils
{
/// `direction` times half the screen's width in UI units.
Vector3 GetVEXIScreenPoint(Vector3 direction);

/// A corner of the UI camera's view (`is2D`) or the main camera's, in the space of the object's parent, or else of the
/// world. Throws `NullReferenceError` without that camera.
Vector3 GetBottomLeft(const Ref<SceneObject>& obj, bool is2D);
Vector3 GetTopRight(const Ref<SceneObject>& obj, bool is2D);

/// The world point at these fractions of the UI camera's view.
Vector2 GetScreenPoint2D(float x, float y);

/// A local position at which an object of that size is off the screen however it is turned, plus `offset`; `set` also
/// moves it there. `ErrVector3` for the centre, and without a UI camera.
Vector3 SetTransformOutScreen2D(SceneObject& obj, float width, float height, AnchorType anchor, Vector3 offset,
                                bool set);
Vector3 SetTransformOutScreen2D(Transform& tf, float width, float height, AnchorType anchor, Vector3 offset, bool set);

/// Takes the object off the screen by moving `parent`. Here `offset` counts twice, and a UI camera must exist.
void SetTransformOutScreenByParent2D(const Ref<Transform>& tf, const Ref<Transform>& parent, float width, float height,
                                     AnchorType anchorScreen, Vector3 offset);
void SetTransformOutScreenByParent2D(const Ref<Transform>& tf, SceneObject& parent, float width, float height,
                                     AnchorType anchorScreen, Vector3 offset);
void SetTransformOutScreenByParent2D(SceneObject& obj, const Ref<Transform>& parent, float width, float height,
                                     AnchorType anchorScreen, Vector3 offset);
void SetTransformOutScreenByParent2D(SceneObject& obj, SceneObject& parent, float width, float height,
                                     AnchorType anchorScreen, Vector3 offset);
} // namespace GameUtils

void DescribeScreenPlacement(Registry& types);
