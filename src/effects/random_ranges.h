#pragma once

#include "platform/base/maths.h"

// Scenes give waits and counts as a range and a flag. A range runs between the magnitudes of its two ends, in either
// order, and includes both.

/// In hundredths of the range.
float GetRandomFloatNumber(Vector2 range);

/// The ends are truncated first.
int GetRandomIntNumber(Vector2 range);

/// Drawn from the range when `random`, and otherwise its `x`.
float PickSeconds(Vector2 range, bool random);
int PickCount(Vector2 range, bool random);
