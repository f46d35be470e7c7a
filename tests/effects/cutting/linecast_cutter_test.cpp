/*
 * Cuts objects along a line and checks which of them yield a result and where the new piece lies.
 * Slabs are quads with a box collider, so the cut can be measured with a ray.
 */
#include "effects/cutting/linecast_cutter_behaviour.h"

#include "platform/render/mesh_renderer.h"
#include "support/engine_test.h"

namespace
{
using LinecastCutter = EngineTest;

Ref<SceneObject> AddSlab(float y)
{
    const Ref<SceneObject> slab = SceneObject::Create();
    slab->GetTransform().SetPosition({0, y, 0});
    slab->AddComponent<MeshFilter>()->sharedMesh = Mesh::CreateQuad();
    slab->AddComponent<MeshRenderer>();
    slab->AddComponent<BoxCollider2D>();
    return slab;
}
} // namespace

TEST_F(LinecastCutter, AnswersOnlyForTheObjectsThatTheLineCrosses)
{
    const Ref<LinecastCutterBehaviour> cutter = SceneObject::Create()->AddComponent<LinecastCutterBehaviour>();
    const Ref<SceneObject> missed = AddSlab(5), crossed = AddSlab(0);

    // The line runs along y 0: it misses the slab at height 5, and the null entry is skipped.
    const std::vector<CutResult> results = cutter->LinecastCut({-2, 0}, {2, 0}, {missed, nullptr, crossed});
    ASSERT_EQ(results.size(), 1);
    // The original object lives on as the first side.
    EXPECT_EQ(results[0].firstSide, crossed);

    const std::optional<RaycastHit2D> hit = results[0].secondSide->GetComponent<Collider2D>()->Raycast({0, 3}, {0, -1});
    // From y 3 downwards, a distance of 3 puts the top of the second side at y 0, right on the
    // cut.
    EXPECT_EQ(hit.value().distance, 3);
    EXPECT_TRUE(cutter->HitCounts(*hit));
    // A collider that the cutter itself carries doesn't count as a hit.
    EXPECT_FALSE(cutter->HitCounts({.collider = cutter->Owner().AddComponent<BoxCollider2D>()}));
}
