/*
 * Checks unit conversion, placing objects beyond the screen's edge, and hit tests by ray and by
 * overlap. The unit and placement tests first call a helper without a UI root, to pin down its
 * fallback, and then add the root that sets the scale of two units to the pixel. The ray tests use
 * a main camera at the origin instead, with boxes at known distances in front of it.
 */
#include "platform/scene/screen.h"
#include "support/utility_test.h"

namespace
{
struct ScreenHelpers : UtilityTest
{
    /// Two UI units to the pixel, and a view of 1024 by 768 units.
    ScreenHelpers()
    {
        options.screenWidth = 512;
        options.screenHeight = 384;
    }
};

TEST_F(ScreenHelpers, ConvertUnits)
{
    // Without a UI root Pixel2Vexi logs and returns its input unchanged.
    RunLua("near(V.Pixel2Vexi(V2(100, 1)), V2(100, 1)); near(Q.Dp2Pixel(10), 10)");
    EXPECT_THAT(Logged(), testing::ElementsAre("Pixel2Vexi: not found UIRoot."));

    AddUiRoot();
    State<Screen>().dpi = 320;
    // A density of 320 is twice the 160 at which one dp is one pixel. Screen points from -1 to 1
    // span the view of 1024 units, so -1 gives -512, while QueryPositionInScreen counts from the
    // corner and puts the centre at (512, 384).
    RunLua(R"(
        near(V.Pixel2Vexi(100), 200); near(V.Vexi2Pixel(V2(100, 2)), V2(50, 1))
        near(Q.Dp2Pixel(10), 20); near(Q.Pixel2Dp(V3(2, 4, 6)), V3(1, 2, 3))
        near(G.GetVEXIScreenPoint(V3(-1, 0, 0)), V3(-512, 0, 0))
        near(V.QueryPositionInScreen(make("Centre", ui)), V3(512, 384, 0))
    )");
    // The offset sets in abruptly: 1362 pixels still give 0, and 1363 give -169.5, which equals
    // (1024 - 1363) / 2.
    for (const auto& [width, offset] : {std::pair(1362, 0.0f), {1363, -169.5f}})
    {
        State<Screen>().width = width;
        EXPECT_EQ(EvalLua<float>("GameShared.GetStandardWidgetOffset(true)"), offset);
    }
}

TEST_F(ScreenHelpers, PlaceObjectsOffTheScreen)
{
    RunLua("near(G.SetTransformOutScreen2D(make('Lost'), 3, 4, AnchorType.Left, V3(0, 0, 0), true), G.ErrVector3)");
    AddUiRoot();
    // The places lie 50 units, the diagonal of a 30 by 40 object, beyond half the view: 512 + 50 =
    // 562 and 384 + 50 = 434. In the parent variant the parent moves so that card gets there: 562
    // - 100 = 462, plus the offset of 1, which counts double, makes 464. Moving card afterwards
    // allows for that parent: -562 - 464 = -1026.
    RunLua(R"(
        local parent = make("Parent", ui); local card = make("Card", parent)
        local places = { BottomLeft = V2(-562, -434), BottomRight = V2(562, -434), TopRight = V2(562, 434),
                         TopLeft = V2(-562, 434), Left = V2(-562, 0), Right = V2(562, 0), Top = V2(0, 434),
                         Bottom = V2(0, -434), Center = V2(-9999, -9999) }
        for anchor, place in pairs(places) do
            near(G.SetTransformOutScreen2D(card, 30, 40, AnchorType[anchor], V3(0, 0, 0), false), place)
        end

        card.transform.localPosition = V3(100, 0, 0)
        G.SetTransformOutScreenByParent2D(card, parent.transform, 30, 40, AnchorType.Right, V3(1, 3, 0))
        near(parent.transform.localPosition, V3(464, 6, 0))
        G.SetTransformOutScreen2D(card.transform, 30, 40, AnchorType.Left, V3(0, 7, 0), true)
        near(card.transform.localPosition, V3(-1026, 7, 0))
    )");
}

TEST_F(ScreenHelpers, HitTestsSeeThroughOthersOnlyWhenAsked)
{
    // front hides back unless the last argument is true. The boxes are one unit deep, so back is
    // hit at 9 - 0.5 = 8.5, which a ray of length 6 cannot reach. An explicit nil camera hits
    // nothing in IsScreenPointHitGameObject, while leaving the camera out works.
    RunLua(R"(
        local _, camera = make("Camera", nil, Camera)
        camera.isMain = true
        local front, back = make("Front", nil, BoxCollider), make("Back", nil, BoxCollider)
        front.transform.position, back.transform.position = V3(0, 0, 5), V3(0, 0, 9)
        local centre = V3(256, 192, 0)

        local hit, info = Q.IsScreenPointHitGameObject(centre, back, camera)
        assert(not hit and info.collider.sceneObject == front)
        hit, info = Q.IsScreenPointHitGameObject(centre, back, true)
        assert(hit); near(info.point, V3(0, 0, 8.5))
        assert(not Q.IsScreenPointHitGameObject(centre, front, nil, true))
        assert(Q.IsWorldPointHitGameObject(V3(0, 0, 1), front, false))
        assert(not Q.IsWorldPointHitGameObject(V3(1, 0, 1), front, camera, true))

        back.layer = 5
        hit, info = Q.ScreenPointRaycastClosestPoint(centre, Q.CalcLayer({ "UI" }), 100, nil)
        assert(hit and info.collider.sceneObject == back)
        assert(G.RayCastHit2D(back, front, "UI", 100, camera) and not G.RayCastHit2D(back, front, "UI", 6, camera))

        local flat = make("Flat", nil, BoxCollider2D)
        camera.orthographic = true
        assert(G.IsScreenPointHitGameObject2D(centre, flat, camera, nil, false))
        assert(not G.IsScreenPointHitGameObject2D(V3(0, 0, 0), flat, camera, nil, true))
    )");
}

TEST_F(ScreenHelpers, APickPrefersMoreHitsThenTheNearerCentreThenChance)
{
    AddUiRoot();
    // large wins although small shares the dragged centre, so the number of hits counts before
    // distance, and dragged itself is never picked. left and right tie on both, and with an even
    // chance 60 picks would miss one of them about once in 2^59 runs. A height of 0 leaves three
    // of the nine probes, a full width apart: 1 - 2 = -1.
    RunLua(R"(
        local function box(x, size)
            local object, collider = make("Box", ui, BoxCollider)
            object.transform.localPosition, collider.size = V3(x, 0, 0), V3(size, size, 0)
            return object
        end
        local dragged, small, large, away = box(0, 500), box(0, 10), box(120, 300), box(400, 10)
        local left, right = box(-100, 10), box(100, 10)
        local function pick(...) return G.UtilRaycastHitBest2D({ ... }, dragged, 0, 0, true) end

        assert(pick(dragged, small, large) == large and pick(left, small, right) == small and pick(away) == nil)
        local seen = {}
        for _ = 1, 60 do seen[pick(left, right)] = true end
        assert(seen[left] and seen[right])

        local probes = {}
        G.Get9Position2D(V3(1, 1, 1), 2, 0, probes)
        assert(#probes == 3); near(probes[2], V3(-1, 1, 1))
    )");
}
} // namespace
