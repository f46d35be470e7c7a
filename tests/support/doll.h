#pragma once

#include "platform/skeleton/animated_skeleton.h"
#include "support/engine_test.h"

/// A small character for tests, and a camera that shows it at its natural size with the origin in the screen's centre.
///
/// Its slots are 40 pixels square: "face" at (0, 0) and "hat" at (0, 50) show `QuartersImage`, the hat from a rotated
/// region. "scarf" is a red mesh at (0, -50) whose right edge follows the bone "arm"; the skin "winter" makes it blue.
/// "badge" at (0, -100) is green, from a region only 16 pixels wide, and "pocket" has no attachment.
namespace Doll
{
inline constexpr Vector2 Face{0, 0}, Hat{0, 50}, Scarf{0, -50}, Badge{0, -100};

/// Writes "Doll.skeleton" and its page among the built-in resources, and adds the camera.
void Install(EngineTest& test);

Ref<AnimatedSkeleton> Create(Vector2 position = {});

/// The pixel of the screen at that point, and the 40 by 40 around it.
Color ColorAt(Vector2 point);
Image SlotImage(Vector2 centre);
} // namespace Doll
