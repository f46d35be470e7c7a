#pragma once

#include "platform/base/maths.h"

/// Where a bone lies in its parent, or a picture on its bone.
struct BonePose
{
    Matrix ToMatrix() const { return Placement({position, 0}, FromEuler({0, 0, rotation}), {scale, 1}); }

    Vector2 position;   ///< In pixels.
    float rotation = 0; ///< Anticlockwise.
    Vector2 scale{1};
};
