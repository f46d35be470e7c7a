/*
 * Cuts a sprite tile with straight strokes and checks the pieces by area, by collider and by the
 * picture on screen. AddTile makes the tile, Cut gives a first and a second side, and AreaOf
 * measures a piece while checking that its collider fits its mesh. A piece can be cut again, and a
 * stroke that does not enter the tile leaves it whole, with no second side.
 */
#include "platform/cutting/cutting.h"

#include "platform/physics/colliders_2d.h"
#include "platform/physics/rigid_bodies.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "support/pixel_screen_test.h"

namespace
{
class Cutting : public PixelScreenTest
{
protected:
    /// A square of 32 units around the origin.
    static Ref<SceneObject> AddTile()
    {
        const Ref<SceneObject> tile = SceneObject::Create("Tile");
        const Ref<SpriteRenderer> renderer = tile->AddComponent<SpriteRenderer>();
        // 16 pixels at half a pixel a unit make 32 units. The flip and the tint are there to be
        // lost if a cut does not carry them over.
        renderer->sprite = New<Sprite>(*New<Texture2D>(QuartersImage()), Rect{0, 0, 16, 16}, Vector2(0.5f), 0.5f);
        renderer->flipX = true;
        renderer->color = {1, 0.5f, 1, 0.8f};
        tile->AddComponent<BoxCollider2D>()->size = Vector2(32);
        return tile;
    }

    static double AreaOf(const Ref<SceneObject>& piece)
    {
        const Mesh& mesh = *piece->GetComponent<MeshFilter>()->sharedMesh;
        const auto corner = [&](std::size_t i) { return Vector2(mesh.Vertices()[mesh.Triangles()[i]].position); };
        double area = 0;
        // Adding absolute areas makes the winding of the triangles irrelevant.
        for (std::size_t i = 0; i < mesh.Triangles().size(); i += 3)
            area += std::abs(SignedArea({corner(i), corner(i + 1), corner(i + 2)}));

        // Exactly one collider: the tile's box must not stay beside the polygon. These are EXPECTs
        // since an ASSERT cannot stand in a function that returns a value.
        EXPECT_EQ(piece->GetComponents<Collider2D>().size(), 1);
        EXPECT_NEAR(std::abs(SignedArea(piece->GetComponent<PolygonCollider2D>()->points)), area, 0.01);
        return area;
    }
};
} // namespace

TEST_F(Cutting, GivesPiecesThatAddUpToTheWholeAndLookLikeIt)
{
    AddCamera();
    for (const CutMode mode : {CutMode::OffIntoNew, CutMode::OffIntoCopy, CutMode::IntoTwo})
    {
        SCOPED_TRACE(static_cast<int>(mode));
        const Ref<SceneObject> table = SceneObject::Create(), tile = AddTile();
        // A turned tile under an unevenly scaled parent is skewed, so pieces that lose either
        // transform change the picture.
        tile->GetTransform().SetParent(table->GetTransform());
        table->GetTransform().SetLocalScale({1.2f, 0.9f, 1});
        tile->GetTransform().SetLocalEulerAngles({0, 0, 20});
        tile->GetTransform().SetLocalPosition({3, -2, 0});
        tile->AddComponent<Rigidbody2D>()->gravityScale = 0;
        SceneObject::Create("Stalk", tile->GetTransform());
        const Image before = ScreenImage();

        const CutResult halves = Cut(*tile, {-40, -9}, {40, 14}, mode);
        ASSERT_TRUE(halves.secondSide);
        // The child Stalk is found on the second side only in OffIntoCopy, so the count is 1 there
        // and 0 otherwise.
        EXPECT_EQ(halves.secondSide->GetTransform().ChildCount(), mode == CutMode::OffIntoCopy);
        EXPECT_EQ(halves.secondSide->GetComponent<Rigidbody2D>()->gravityScale, 0);
        EXPECT_EQ(halves.firstSide == tile, mode != CutMode::IntoTwo);
        // The stroke runs from left to right and the first side lies above it, that is, to the
        // left of its direction.
        EXPECT_GT(halves.firstSide->GetComponent<Renderer>()->WorldBounds().center.y, 0);

        const CutResult quarters = Cut(*halves.secondSide, {1, 40}, {5, -40}, mode);
        // Mesh corners are local, so the parent's scale does not enter and the sum stays 32 * 32 =
        // 1024.
        EXPECT_NEAR(AreaOf(halves.firstSide) + AreaOf(quarters.firstSide) + AreaOf(quarters.secondSide), 32 * 32, 0.01);

        const Image after = ScreenImage();
        int changed = 0;
        for (int pixel = 0; pixel < 64 * 64; ++pixel)
            changed += !IsColor(before.At(pixel % 64, pixel / 64)).Matches(after.At(pixel % 64, pixel / 64));
        EXPECT_LE(changed, 2);
        // Two blank pictures would match as well, so the middle must show something.
        EXPECT_THAT(after.At(32, 32), testing::Not(IsColor(Color::Black)));

        Step();
        // Three pieces and nothing else: in IntoTwo the tile and the first second side have been
        // replaced.
        EXPECT_EQ(table->GetTransform().ChildCount(), 3);
        DestroyImmediate(table);
    }
}

TEST_F(Cutting, LeavesAloneWhatTheStrokeDoesNotEnter)
{
    const Ref<SceneObject> tile = AddTile();
    const std::pair<Vector2, Vector2> strokes[] = {
        {{0, 32}, {32, 0}},    // through a corner
        {{-40, 16}, {40, 16}}, // along an edge
        {{-40, 30}, {40, 30}}, // past it
        {{-40, 0}, {-20, 0}},  // short of it
        {{1, 1}, {1, 1}},      // of no length
        {{NAN, 0}, {40, 0}},
    };
    for (const auto& [start, end] : strokes)
        EXPECT_FALSE(Cut(*tile, start, end, CutMode::IntoTwo).secondSide) << testing::PrintToString(start);
    // All strokes went to the same tile, which must still be drawn by its sprite.
    EXPECT_TRUE(tile->GetComponent<SpriteRenderer>());
    EXPECT_FALSE(Cut(*SceneObject::Create(), {-1, 0}, {1, 0}, CutMode::IntoTwo).secondSide);

    // The stroke ends in the middle, yet the cut goes on to the far corner and gives half the
    // area, 512.
    EXPECT_NEAR(AreaOf(Cut(*tile, {-20, -20}, {0, 0}, CutMode::OffIntoNew).secondSide), 32 * 32 / 2, 0.01);
}
