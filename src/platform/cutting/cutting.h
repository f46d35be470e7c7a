#pragma once

#include "platform/scene/scene_object.h"

/// Which objects hold the two pieces. A new object has only what draws, collides and falls; a copy has everything.
enum class CutMode
{
    OffIntoNew,  ///< The object keeps the first side, and a new one gets the second.
    OffIntoCopy, ///< The object keeps the first side, and a copy of it gets the second.
    IntoTwo,     ///< Two new objects replace it.
};

/// The first side lies to the left of the stroke. When nothing was cut, it is the object and the second is null.
struct CutResult
{
    Ref<SceneObject> firstSide, secondSide;
};

/// Cuts an object that shows a sprite or a convex mesh. A stroke (in the world's x-y plane) that reaches into it cuts
/// it right through; one that only touches its outline cuts nothing. Both pieces stay where they were, as meshes.
///
/// With `cutColliders`, 2D colliders become polygons of their part, and 3D colliders take on the piece's mesh.
CutResult Cut(SceneObject& object, Vector2 start, Vector2 end, CutMode mode, bool cutColliders = true);

/// Whether the object has a renderer of a kind that can be cut.
bool IsCuttable(const SceneObject& object);
