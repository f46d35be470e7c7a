#pragma once

#include "platform/cutting/cutting.h"
#include "platform/physics/colliders_2d.h"

/// Cuts objects along a stroke in the world's x-y plane.
class LinecastCutterBehaviour final : public Component
{
public:
    static void Describe(Registry& types);

    /// One result for each object that was really cut. The object keeps the first side, and a copy gets the second.
    std::vector<CutResult> LinecastCut(Vector2 lineStart, Vector2 lineEnd,
                                       std::vector<Ref<SceneObject>> gameObjectsToCut);

    /// Whether what was hit can be cut.
    bool HitCounts(const RaycastHit2D& hit) const;

    int layerMask = 0; ///< For whoever picks the objects.
};
