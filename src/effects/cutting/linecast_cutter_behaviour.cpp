/*
 * Cuts each object of a list along one line and tells which hits can be cut.
 */
#include "effects/cutting/linecast_cutter_behaviour.h"

#include "platform/reflect/registry.h"

void LinecastCutterBehaviour::Describe(Registry& types)
{
    types.Class<LinecastCutterBehaviour, Component>("LinecastCutterBehaviour", Scripts::Hidden)
        .Field("layerMask", &LinecastCutterBehaviour::layerMask);
}

std::vector<CutResult> LinecastCutterBehaviour::LinecastCut(Vector2 lineStart, Vector2 lineEnd,
                                                            std::vector<Ref<SceneObject>> gameObjectsToCut)
{
    std::vector<CutResult> results;
    // Null entries and objects that get no second side give no result, so the results can be fewer
    // than the objects and do not match them by index.
    for (const Ref<SceneObject>& object : gameObjectsToCut)
        if (object)
            if (CutResult result = Cut(*object, lineStart, lineEnd, CutMode::OffIntoCopy); result.secondSide)
                results.push_back(std::move(result));
    return results;
}

bool LinecastCutterBehaviour::HitCounts(const RaycastHit2D& hit) const
{
    // A miss has no collider, so that must be ruled out before asking for its owner.
    return hit.collider && IsCuttable(hit.collider->Owner());
}
