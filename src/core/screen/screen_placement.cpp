/*
 * Turns camera views into positions for layout: the corners of the visible area, points within it,
 * and places beyond it. ScreenCorner does the groundwork, taking a pixel through the UI or main
 * camera to the world and then into an object's parent space. OffScreenPosition pushes two such
 * corners outward by the object's size. The public movers then either place the object there or
 * shift a parent to carry it out, and their overloads only swap a scene object for its transform.
 * Results hold only until the screen, the camera or the parent changes.
 */
#include "core/screen/screen_placement.h"

#include "core/objects/transform_spaces.h"
#include "core/screen/screen_units.h"
#include "platform/reflect/registry.h"
#include "platform/scene/screen.h"
#include "platform/ui/ui_camera.h"

#include <cmath>

namespace GameUtils
{
namespace
{
// The object only supplies the space of the result, so null is allowed. The camera is dereferenced
// untested, so a caller that must cope without one tests for it first, as SetTransformOutScreen2D
// does.
Vector3 ScreenCorner(const Ref<SceneObject>& obj, bool is2D, Vector2 pixel)
{
    const Ref<Camera> camera = is2D ? UiCamera::GetCamera() : Camera::Main();
    return World2Location(obj, camera->ScreenToWorldPoint({pixel, 0}), false);
}

Vector2 OffScreenPosition(SceneObject& obj, float width, float height, AnchorType anchor)
{
    // No two points of a rectangle are further apart than its diagonal, so with the pivot anywhere
    // on it no turn reaches back over the edge. A size of 30 by 40 gives 50, and a bottom-left
    // corner at (-400, -300) becomes (-450, -350). The size must be in units of the parent's
    // space.
    const float diagonal = std::hypot(width, height);
    const Vector2 low = Vector2(GetBottomLeft(obj, true)) - diagonal, high = Vector2(GetTopRight(obj, true)) + diagonal;
    switch (anchor)
    {
    case AnchorType::BottomLeft: return low;
    case AnchorType::BottomRight: return {high.x, low.y};
    case AnchorType::TopRight: return high;
    case AnchorType::TopLeft: return {low.x, high.y};
    // An edge fixes one axis. The other stays at 0, the parent's origin, which is the middle of
    // the edge only if that origin is centred on the screen.
    case AnchorType::Left: return {low.x, 0};
    case AnchorType::Right: return {high.x, 0};
    case AnchorType::Top: return {0, high.y};
    case AnchorType::Bottom: return {0, low.y};
    // The centre has no way out of the screen; both callers turn it away beforehand.
    default: return {};
    }
}
} // namespace

Vector3 GetVEXIScreenPoint(Vector3 direction)
{
    // Every component is scaled by half the width, y included. At 2000 pixels and 0.5 units per
    // pixel, (1, 0, 0) gives (500, 0, 0).
    return direction * (QZVEXITools::Pixel2Vexi(static_cast<float>(State<Screen>().width)) / 2);
}

Vector3 GetBottomLeft(const Ref<SceneObject>& obj, bool is2D)
{
    return ScreenCorner(obj, is2D, {});
}

Vector3 GetTopRight(const Ref<SceneObject>& obj, bool is2D)
{
    return ScreenCorner(obj, is2D, {State<Screen>().width, State<Screen>().height});
}

Vector2 GetScreenPoint2D(float x, float y)
{
    // Null asks for world space. With corners (-4, -3) and (4, 3), the fractions (0.25, 1) give
    // (-2, 3). Fractions are not clamped, so 1.5 lies beyond the edge.
    const Vector2 low = GetBottomLeft(nullptr, true), high = GetTopRight(nullptr, true);
    return low + (high - low) * Vector2(x, y);
}

Vector3 SetTransformOutScreen2D(SceneObject& obj, float width, float height, AnchorType anchor, Vector3 offset,
                                bool set)
{
    return SetTransformOutScreen2D(obj.GetTransform(), width, height, anchor, offset, set);
}

Vector3 SetTransformOutScreen2D(Transform& tf, float width, float height, AnchorType anchor, Vector3 offset, bool set)
{
    // The camera is tested before OffScreenPosition needs it. On this path the transform stays
    // where it was, even with `set`.
    if (anchor == AnchorType::Center || !UiCamera::GetCamera())
        return ErrVector3;

    // The corners were converted to the parent's space, so the sum can serve directly as a local
    // position. Its z is that of the offset alone.
    const Vector3 position = Vector3(OffScreenPosition(tf.Owner(), width, height, anchor), 0) + offset;
    if (set)
        tf.SetLocalPosition(position);
    return position;
}

void SetTransformOutScreenByParent2D(const Ref<Transform>& tf, const Ref<Transform>& parent, float width, float height,
                                     AnchorType anchorScreen, Vector3 offset)
{
    if (!tf || !parent || anchorScreen == AnchorType::Center)
        return;

    const Vector3 position = Vector3(OffScreenPosition(tf->Owner(), width, height, anchorScreen), 0) + offset;
    // The object keeps its own local position and is carried along by the parent. The shift is
    // measured in the object's parent space but added in the parent's own, so it fits when the two
    // agree in rotation and scale.
    parent->SetLocalPosition(parent->LocalPosition() + position + offset - tf->LocalPosition());
}

void SetTransformOutScreenByParent2D(const Ref<Transform>& tf, SceneObject& parent, float width, float height,
                                     AnchorType anchorScreen, Vector3 offset)
{
    SetTransformOutScreenByParent2D(tf, parent.GetTransform(), width, height, anchorScreen, offset);
}

void SetTransformOutScreenByParent2D(SceneObject& obj, const Ref<Transform>& parent, float width, float height,
                                     AnchorType anchorScreen, Vector3 offset)
{
    SetTransformOutScreenByParent2D(obj.GetTransform(), parent, width, height, anchorScreen, offset);
}

void SetTransformOutScreenByParent2D(SceneObject& obj, SceneObject& parent, float width, float height,
                                     AnchorType anchorScreen, Vector3 offset)
{
    SetTransformOutScreenByParent2D(obj.GetTransform(), parent, width, height, anchorScreen, offset);
}

namespace
{
// An overloaded name has no single address, so registration must spell out the parameter types.
// Only the first two differ among these four overloads.
template <class Moved, class Parent>
constexpr auto ByParent = Overload<Moved, Parent, float, float, AnchorType, Vector3>;

template <class Moved>
constexpr auto ByItself = Overload<Moved, float, float, AnchorType, Vector3, bool>;
} // namespace
} // namespace GameUtils

void DescribeScreenPlacement(Registry& types)
{
    using namespace GameUtils;
    using enum AnchorType;
    using Tf = const Ref<Transform>&;

    // The numbers come from the enum itself, so the order of this list does not matter.
    types.Enum<AnchorType>("AnchorType", {{"BottomLeft", BottomLeft},
                                          {"BottomRight", BottomRight},
                                          {"TopRight", TopRight},
                                          {"Center", Center},
                                          {"Left", Left},
                                          {"Top", Top},
                                          {"Bottom", Bottom},
                                          {"Right", Right},
                                          {"TopLeft", TopLeft}});

    types.Statics("GameUtils")
        .Static("GetVEXIScreenPoint", &GetVEXIScreenPoint)
        .Static("GetBottomLeft", &GetBottomLeft)
        .Static("GetTopRight", &GetTopRight)
        .Static("GetScreenPoint2D", &GetScreenPoint2D)
        .Static("SetTransformOutScreen2D", ByItself<SceneObject&>(&SetTransformOutScreen2D))
        .Static("SetTransformOutScreen2D", ByItself<Transform&>(&SetTransformOutScreen2D))
        .Static("SetTransformOutScreenByParent2D", ByParent<Tf, Tf>(&SetTransformOutScreenByParent2D))
        .Static("SetTransformOutScreenByParent2D", ByParent<Tf, SceneObject&>(&SetTransformOutScreenByParent2D))
        .Static("SetTransformOutScreenByParent2D", ByParent<SceneObject&, Tf>(&SetTransformOutScreenByParent2D))
        .Static("SetTransformOutScreenByParent2D",
                ByParent<SceneObject&, SceneObject&>(&SetTransformOutScreenByParent2D));
}
