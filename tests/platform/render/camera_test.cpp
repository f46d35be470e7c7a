/*
 * Renders small scenes on a test screen and checks single pixels against the expected colours.
 * Most tests add a camera and a square that fills its view, change one setting and read the screen
 * again, which draws the scene anew. By default one world unit is one pixel and the world origin
 * lies at pixel (32, 32), so expected places can be worked out by hand. Other tests cover
 * conversion between points and pixels, sprites, skinned meshes and objects that scripts have
 * destroyed.
 */
#include "platform/render/camera.h"

#include "platform/render/display.h"
#include "platform/render/graphics.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/screen.h"
#include "platform/window/window.h"
#include "support/pixel_screen_test.h"

namespace
{
class Cameras : public PixelScreenTest
{
protected:
    // The square reaches from -32 to 32 and so fills the 64 pixels of the screen. It gets a
    // material of its own, so recolouring one square leaves the others as they are.
    static Ref<MeshRenderer> AddSquare(Color color, float z = 0, std::string_view shader = Shader::Transparent)
    {
        const Ref<SceneObject> object = SceneObject::Create();
        object->GetTransform().SetPosition({0, 0, z});
        object->AddComponent<MeshFilter>()->sharedMesh = Mesh::CreateQuad({-32, -32, 64, 64});
        Ref<MeshRenderer> renderer = object->AddComponent<MeshRenderer>();
        renderer->SetOwnMaterial(New<Material>(Shader::Find(shader)));
        renderer->OwnMaterial()->SetMainColor(color);
        return renderer;
    }

    // The first pixel right of and above the centre, which is also the lower left corner of a
    // viewport that starts at (0.5, 0.5).
    static Color Middle() { return ScreenPixel(32, 32); }
};

// Hands over a fixed list of draws and counts how often it is asked for them.
struct ListRenderer : Renderer
{
    void Submit(const Camera&, std::vector<DrawCall>& draws) override
    {
        ++submissions;
        draws.insert(draws.end(), list.begin(), list.end());
    }

    std::vector<DrawCall> list;
    int submissions = 0;
};
} // namespace

TEST_F(Cameras, DrawByDepthEachIntoItsViewportWithItsLayers)
{
    // The inset is created first but drawn last, because its depth is higher.
    const Ref<Camera> inset = AddCamera(Blue), back = AddCamera(Red);
    inset->depth = 1;
    // A size of 2 runs past the screen and is cut off at its edge, leaving pixels 32 to 63 both
    // ways.
    inset->rect = {0.5f, 0.5f, 2, 2};
    inset->cullingMask = back->cullingMask = Layers::MaskOf(Layers::UI);
    const Ref<MeshRenderer> square = AddSquare(Green);

    const Image screen = ScreenImage();
    EXPECT_THAT(screen.At(32, 32), IsColor(Blue));
    EXPECT_THAT(screen.At(31, 32), IsColor(Red));
    EXPECT_THAT(screen.At(32, 31), IsColor(Red));

    // Without a colour of its own to clear with, the inset leaves the red of the camera before it.
    inset->clearFlags = CameraClearFlags::Depth;
    EXPECT_THAT(Middle(), IsColor(Red));

    // The inset now sees the green square but draws it only inside its viewport, so (31, 31) stays
    // red.
    inset->cullingMask = Layers::Everything;
    EXPECT_THAT(Middle(), IsColor(Green));
    EXPECT_THAT(ScreenPixel(31, 31), IsColor(Red));

    square->SetEnabled(false);
    back->SetEnabled(false);
    // The remaining camera clears no colour and has nothing to draw, so the black with which the
    // screen starts shows.
    EXPECT_THAT(Middle(), IsColor(Color::Black));
}

TEST_F(Cameras, BlendByQueueThenSortingOrderThenDistance)
{
    AddCamera();
    // The far square is drawn first, then red at half strength over it: half red and half blue.
    const Ref<MeshRenderer> near = AddSquare({1, 0, 0, 0.5f}, -1), far = AddSquare(Blue, 1);
    EXPECT_THAT(Middle(), IsColor({0.5f, 0, 0.5f}));

    // The sorting order outranks distance, so solid blue now comes last and covers the red.
    far->sortingOrder = 1;
    EXPECT_THAT(Middle(), IsColor(Blue));

    // The queue outranks the sorting order in turn, and the near square is last again.
    near->OwnMaterial()->SetRenderQueue(3001);
    EXPECT_THAT(Middle(), IsColor({0.5f, 0, 0.5f}));

    // Adding keeps the blue at 1 and puts half of red on top, where blending would have halved the
    // blue.
    near->OwnMaterial()->shader = Shader::Find(Shader::Additive);
    EXPECT_THAT(Middle(), IsColor({0.5f, 0, 1}));
}

TEST_F(Cameras, HideWhatIsBehindAnOpaqueSurfaceUntilDepthIsCleared)
{
    const Ref<Camera> first = AddCamera();
    first->orthographic = false;
    AddSquare(Red, 0, Shader::Opaque);
    const Ref<MeshRenderer> behind = AddSquare(Green, 1);
    EXPECT_THAT(Middle(), IsColor(Red));

    const Ref<Camera> second = SceneObject::Create()->AddComponent<Camera>();
    second->CopyFrom(*first);
    behind->Owner().SetLayer(Layers::UI);
    second->cullingMask = Layers::MaskOf(Layers::UI);
    // The depth left by the first camera still stands, so the green square fails against the red
    // one in front of it. Clearing only the depth lets it through.
    second->clearFlags = CameraClearFlags::Nothing;
    EXPECT_THAT(Middle(), IsColor(Red));

    second->clearFlags = CameraClearFlags::Depth;
    EXPECT_THAT(Middle(), IsColor(Green));
}

TEST_F(Cameras, KeepAPictureUprightOnTheScreenAndThroughATargetTexture)
{
    const Ref<Camera> camera = AddCamera();
    const Ref<MeshRenderer> square = AddSquare(Color::White);
    square->OwnMaterial()->SetMainTexture(New<Texture2D>(QuartersImage()));
    ExpectQuarters(ScreenImage());

    const Ref<RenderTexture> target = New<RenderTexture>(20, 20, 16);
    camera->targetTexture = target;
    // This step fills the target. The screen stays black, since the only camera now draws
    // elsewhere.
    Step();
    ExpectQuarters(target->Read());
    EXPECT_THAT(Middle(), IsColor(Color::Black));

    camera->targetTexture = nullptr;
    // Shows the rendered picture as a texture, so a flip in writing or in sampling the target
    // would swap the quarters.
    square->OwnMaterial()->SetMainTexture(target);
    State<Screen>() = {100, 100};
    EXPECT_EQ(ScreenImage().Width(), 100);
    ExpectQuarters(ScreenImage());
}

TEST_F(Cameras, ConvertPointsToWhereTheyAreDrawn)
{
    const Ref<Camera> camera = AddCamera();
    camera->rect = {0.5f, 0, 0.5f, 1};
    // The viewport covers x from 32 to 64 and has its centre at (48, 32), so (4, 8) lands on (52,
    // 40). The third number is the distance in front of the camera.
    EXPECT_THAT(camera->WorldToScreenPoint({4, 8, 0}), IsNear(Vector3(52, 40, 10)));

    // A turned and strongly scaled camera must still convert points in agreement with what it
    // draws.
    camera->GetTransform().SetEulerAngles({10, 5, 40});
    camera->GetTransform().SetLocalScale(Vector3(1.0f / 384));
    Transform& dot = AddSquare(Red)->GetTransform();
    // Makes the square 4 units wide, in the orthographic view 4 pixels, so the pixel 5 above its
    // centre shows the background.
    dot.SetLocalScale(Vector3(1.0f / 16));

    for (bool orthographic : {true, false})
    {
        SCOPED_TRACE(orthographic);
        camera->orthographic = orthographic;
        const Vector3 onScreen(56, 10, 50), world = camera->ScreenToWorldPoint(onScreen);
        EXPECT_THAT(camera->WorldToScreenPoint(world), IsNear(onScreen));

        const Ray ray = camera->ScreenPointToRay(onScreen);
        EXPECT_THAT(ray.PointAt(glm::distance(ray.origin, world)), IsNear(world));

        dot.SetPosition(world);
        EXPECT_THAT(ScreenPixel(56, 10), IsColor(Red));
        EXPECT_THAT(ScreenPixel(56, 15), IsColor(Color::Black));
    }
}

TEST_F(Cameras, DrawAPartOfATextureAsASpriteAroundItsPivot)
{
    AddCamera();
    const Ref<Texture2D> texture = New<Texture2D>(QuartersImage());
    const Ref<SpriteRenderer> renderer = SceneObject::Create()->AddComponent<SpriteRenderer>();
    // 16 by 8 texels at 0.5 per unit make 32 by 16 units. Flipped around a pivot in the corner,
    // the sprite covers x from -32 to 0, hence the centre at (-16, 8).
    renderer->sprite = New<Sprite>(*texture, Rect{0, 8, 16, 8}, Vector2(0, 0), 0.5f);
    renderer->color = {0, 1, 1};
    renderer->flipX = true;

    const Image screen = ScreenImage();
    EXPECT_THAT(screen.At(24, 40), IsColor(Blue));
    EXPECT_THAT(screen.At(8, 40), IsColor({0, 1, 1}));
    EXPECT_THAT(screen.At(40, 40), IsColor(Color::Black));
    EXPECT_THAT(renderer->WorldBounds().center, IsNear(Vector3(-16, 8, 0)));
    // From 1, a width of 16 ends at 17, one texel outside the texture.
    EXPECT_THROW(New<Sprite>(*texture, Rect{1, 0, 16, 8}), ArgumentError);
}

TEST_F(Cameras, DrawEachSubMeshWithItsMaterialAndCopyASharedOneBeforeChangingIt)
{
    AddCamera();
    const Ref<Material> red = AddSquare(Red)->SharedMaterial(), green = red->Copy();
    green->SetMainColor(Green);

    const Ref<SceneObject> bone = SceneObject::Create();
    // The skin follows this bone and not its own object: the quad from 0 to 16 appears at 16 to
    // 32, on the screen at 48 to 64.
    bone->GetTransform().SetPosition({16, 0, 0});
    const Ref<SkinnedMeshRenderer> skin = SceneObject::Create()->AddComponent<SkinnedMeshRenderer>();
    skin->rootBone = bone->GetTransform();
    skin->sharedMesh = Mesh::CreateQuad({0, 0, 16, 16});
    skin->sharedMesh->Append(*skin->sharedMesh, Placement({0, 16, 0}, {}, Vector3(1)));
    // Two triangles, six indexes, for each of the two quads; the second lies 16 units higher.
    skin->sharedMesh->SetSubMeshSizes({6, 6});
    skin->sharedMaterials = {green, red};
    // The second slot shares its material with the red background square. Asking for an own one
    // copies it first, so pixel (40, 40) stays red.
    skin->OwnMaterial(1)->SetMainColor(Blue);

    const Image screen = ScreenImage();
    EXPECT_THAT(screen.At(56, 40), IsColor(Green));
    EXPECT_THAT(screen.At(56, 56), IsColor(Blue));
    EXPECT_THAT(screen.At(40, 40), IsColor(Red));
    EXPECT_THAT(skin->WorldBounds().Max(), IsNear(Vector3(32, 32, 0)));
}

TEST_F(Cameras, AskARendererForItsClippedDrawsOnlyWhenAHeadlessScreenIsRead)
{
    AddCamera();
    const Ref<Mesh> mesh = Mesh::CreateQuad({-32, -32, 64, 64});
    const Ref<ListRenderer> renderer = SceneObject::Create()->AddComponent<ListRenderer>();
    // The clip is given by centre and size: 8 plus or minus 8 covers 0 to 16, on the screen pixels
    // 32 to 47. Its neighbours at 31 and 48 must stay red.
    renderer->list = {
        {.mesh = mesh, .material = Material::Default(), .tint = Red},
        {.mesh = mesh, .material = Material::Default(), .tint = Green, .clip = Bounds{{8, 8, 0}, {16, 16, 0}}}};
    const Subscription overlay = State<Display>().OnOverlay.Subscribe([] {
        Graphics::DrawTexture({0, 0, 4, 4}, *SolidTexture(Blue), *Material::Default());
    });

    Step(3);
    // Without a window, steps alone draw nothing. Reading the screen is what asks the renderer.
    EXPECT_EQ(renderer->submissions, 0);
    EXPECT_EQ(StateStore::Current().Find<Window>(), nullptr);

    const Image screen = ScreenImage();
    EXPECT_EQ(Graphics::DrawCount(), 3);
    EXPECT_THAT(screen.At(32, 47), IsColor(Green));
    EXPECT_THAT(screen.At(31, 47), IsColor(Red));
    EXPECT_THAT(screen.At(32, 48), IsColor(Red));
    // The overlay counts y from the top while pixels are counted from the bottom, so its corner at
    // 0 is row 63.
    EXPECT_THAT(screen.At(0, 63), IsColor(Blue));

    // Changes the mesh that both draws already hold. It shrinks to the lower left corner, so an
    // outdated copy would still show in the middle.
    mesh->Set(Mesh::CreateQuad({-32, -32, 8, 8})->Vertices(), Mesh::QuadTriangles);
    EXPECT_THAT(Middle(), IsColor(Color::Black));
}

TEST_F(Cameras, OutliveWhatScriptsDestroyOrSetToNonsense)
{
    SetLuaGlobal("camera", AddCamera(Blue));
    SetLuaGlobal("square", AddSquare(Red));
    EXPECT_THAT(Middle(), IsColor(Red));

    // The square has no texture set, and must keep its colour even after the shared white texture
    // is gone.
    RunLua("Destroy(Texture2D.whiteTexture)");
    Step();
    EXPECT_THAT(Middle(), IsColor(Red));

    // Without its shader the square is skipped, and the blue of the camera shows.
    RunLua("Destroy(square.material.shader)");
    Step();
    EXPECT_THAT(Middle(), IsColor(Blue));

    // In Lua, 0/0 is not a number and 1/0 is infinite. The explicit render runs with the broken
    // camera values, the later one with a senseless viewport as well, which leaves the screen
    // black.
    RunLua(R"(
        square.material.shader = Shader.Find("Sprites/Default")
        camera.depth, camera.orthographicSize, camera.farClipPlane = 0/0, 0, 0/0
        camera:Render()
        camera.rect = Rect(0/0, 1e30, -1, 1/0))");
    EXPECT_THAT(Middle(), IsColor(Color::Black));
}
