#pragma once

#include "platform/scene/scene_object.h"

#include <optional>

/// The touch whose message is being handled. Outside a message, asking where it is throws `NullReferenceError`.
namespace CurrentTouch
{
/// In screen pixels.
Vector2 Position();

/// Through the UI camera.
Vector3 WorldPoint();

/// Makes the UI camera send `object` nothing more of a touch: of the current one if that concerns it, else of the one
/// that it holds. The touch of another object is left alone, since that would never hear of its release.
void DropFor(const SceneObject& object, std::optional<int> heldId);

/// The same for every finger on `object` but the current one.
void DropOthersFor(const SceneObject& object);
} // namespace CurrentTouch
