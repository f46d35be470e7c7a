/*
 * Casts rays at 3D and 2D colliders and checks what is hit, in which order and where. Each test
 * places objects with Add, moves or resizes them, and casts right away without stepping a frame.
 * Names turns the hits into object names, so that the expectations read as lists.
 */
#include "platform/physics/physics.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "support/engine_test.h"

using testing::ElementsAre;

namespace
{
class RayCasts : public EngineTest
{
protected:
    // Puts a collider or other component on an object of its own. The result may be dropped, since
    // the scene keeps the object.
    template <class T = BoxCollider>
    static Ref<T> Add(std::string name, Vector3 position = {})
    {
        const Ref<SceneObject> object = SceneObject::Create(std::move(name));
        object->GetTransform().SetPosition(position);
        return object->AddComponent<T>();
    }

    // A template because 2D and 3D hits are different types.
    template <class Hit>
    static std::vector<std::string> Names(const std::vector<Hit>& hits)
    {
        std::vector<std::string> names;
        for (const Hit& hit : hits)
            names.push_back(hit.collider->Name());
        return names;
    }

    // Starts at z = -10 and looks along +z, so x and y alone choose the spot.
    static Ray Through(float x, float y) { return {{x, y, -10}, {0, 0, 1}}; }
};
} // namespace

TEST_F(RayCasts, FindEnabledCollidersNearestFirstWithinDistanceAndMask)
{
    // The farther box is added first, so the expected order cannot come from the order of
    // creation. It also shows that triggers are hit.
    Add("far", {0, 0, 5})->isTrigger = true;
    Add("near")->Owner().SetLayer(Layers::UI);
    Add("ignored")->Owner().SetLayer(Layers::IgnoreRaycast);
    Add("disabled")->SetEnabled(false);
    Add("inactive")->Owner().SetActive(false);
    Add("behind", {0, 0, -20});
    // The ray starts inside this box, which does not count as a hit in 3D.
    Add("around the origin", {0, 0, -10});
    Add("empty")->size = {};
    Add("broken")->size.z = NAN;

    // The direction has length 3, but distances are still in world units. The front of "near" is
    // at z = -0.5, giving 9.5; that of "far" is at 4.5, giving 14.5, which the limit of 14 cuts
    // off.
    const Ray ray{{0, 0, -10}, {0, 0, 3}};
    EXPECT_THAT(Names(Physics::RaycastAll(ray)), ElementsAre("near", "far"));
    EXPECT_THAT(Names(Physics::RaycastAll(ray, 14)), ElementsAre("near"));
    EXPECT_THAT(Names(Physics::RaycastAll(ray, 99, Layers::MaskOf(Layers::Default))), ElementsAre("far"));

    const RaycastHit hit = Physics::Raycast(ray).value();
    EXPECT_EQ(hit.distance, 9.5f);
    EXPECT_THAT(hit.point, IsNear(Vector3(0, 0, -0.5f)));
    EXPECT_THAT(hit.normal, IsNear(Vector3(0, 0, -1)));

    RunLua(R"(
        local ray = Ray(Vector3(0, 0, -10), Vector3(0, 0, 1))
        assert(Physics.Raycast(ray).collider.name == "near" and #Physics.RaycastAll(ray) == 2)
        assert(Physics.Raycast(ray, 1) == nil)
    )");
}

TEST_F(RayCasts, HitAFlatWidgetToTheFractionOfAPixelWhereItIsNow)
{
    constexpr float Pixel = 1.0f / 384;
    const Ref<BoxCollider> box = Add("widget");
    box->center = {5, 0, 0};
    box->size = {10, 2, 0};
    // Casts once before the move, so that a shape remembered from here would make the casts below
    // fail.
    EXPECT_TRUE(Physics::Raycast(Through(9, 0)));

    box->GetTransform().SetPosition({600 * Pixel, 0, 0});
    box->GetTransform().SetEulerAngles({0, 0, 90});
    for (const float depthScale : {Pixel, 0.0f, -Pixel})
    {
        // Turned by 90 degrees, the box's long side points up: it covers x from 599 to 601 and y
        // from 0 to 10 pixels. The casts fall a hundredth of a pixel on either side of its edges.
        // Being flat, it must be hit with a depth scale of zero or below too.
        box->GetTransform().SetLocalScale({Pixel, Pixel, depthScale});
        EXPECT_TRUE(Physics::Raycast(Through(600.99f * Pixel, 9.99f * Pixel)));
        EXPECT_FALSE(Physics::Raycast(Through(601.01f * Pixel, 9.99f * Pixel)));
        EXPECT_FALSE(Physics::Raycast(Through(600.99f * Pixel, 10.01f * Pixel)));
        EXPECT_FALSE(Physics::Raycast(Through(600 * Pixel, -0.01f * Pixel)));
    }
}

TEST_F(RayCasts, GiveTextureCoordinatesOnMeshes)
{
    const Ref<MeshFilter> filter = Add<MeshFilter>("canvas", {1, 0, 0});
    filter->sharedMesh = Mesh::CreateQuad();
    filter->GetTransform().SetLocalScale({4, 2, 1});
    filter->Owner().AddComponent<MeshCollider>();

    // The scaled quad covers x from -1 to 3 and y from -1 to 1. So x = 2 gives 3 / 4 = 0.75 and y
    // = -0.5 gives 0.5 / 2 = 0.25.
    EXPECT_THAT(Physics::Raycast(Through(2, -0.5f)).value().textureCoord, IsNear(Vector2(0.75f, 0.25f)));
    EXPECT_THAT(Physics::Raycast(Through(-0.6f, 0.2f)).value().textureCoord, IsNear(Vector2(0.1f, 0.6f)));
    // The centre lies on both triangles, but the collider counts once.
    EXPECT_EQ(Physics::RaycastAll(Through(1, 0)).size(), 1u) << "on the seam of the two triangles";
    EXPECT_FALSE(Physics::Raycast(Through(3.01f, 0)));
}

TEST_F(RayCasts, In2DFollowConcaveOutlinesAndHitWhatHoldsTheOrigin)
{
    // A U shape: walls at x from 0 to 1 and from 2 to 3, a floor up to y = 1, and a gap that is
    // open at the top.
    Add<PolygonCollider2D>("cup", {0, 0, 1})->points = {{0, 0}, {0, 3}, {1, 3}, {1, 1}, {2, 1}, {2, 3}, {3, 3}, {3, 0}};
    Add<BoxCollider2D>("label")->offset = {0.5f, 0.25f};
    Add<BoxCollider2D>("empty")->size = {};
    Add("solid");

    // A zero direction asks what holds the point itself. The box "solid" stays out, being a 3D
    // collider.
    EXPECT_THAT(Names(Physics2D::RaycastAll({0.4f, 0.4f}, {})), ElementsAre("label", "cup"));
    // This point is in the gap, inside the outline's bounds but not inside the shape.
    EXPECT_FALSE(Physics2D::Raycast({1.5f, 2}, {}));
    // From y = 5 down to the floor at y = 1 is 4 units, just over the limit. The direction's
    // length of 2 does not scale it.
    EXPECT_FALSE(Physics2D::Raycast({1.5f, 5}, {0, -2}, 3.9f));

    const RaycastHit2D hit = Physics2D::Raycast({1.5f, 5}, {0, -2}).value();
    EXPECT_THAT(hit.point, IsNear(Vector2(1.5f, 1)));
    EXPECT_THAT(hit.normal, IsNear(Vector2(0, 1)));
    EXPECT_EQ(hit.distance, 4);
}
