/*
 * Packs the colouring sample as a game of its own, starts it and paints from Lua, to show that
 * shaders, materials and pictures are found in the pack. The files have to be added before the app
 * boots and the game starts. The script then builds a canvas from nothing, stamps it and reads the
 * saved picture.
 */
#include "platform/base/files.h"
#include "support/app_test.h"

namespace
{
using PackedPainting = AppTest;

TEST_F(PackedPainting, AGameFindsItsShadersMaterialsAndPicturesInItsOwnPack)
{
    const std::string game = "Assets/Game/colouring/", sample = ContentFolder() + "/" + game;
    for (const std::string part : {"Material/", "Shader/", "Textures/", "UI/Paint/"})
        for (const std::string& file : ListFiles(sample + part))
            AddContent(game + part + file, ReadFile(sample + part + file));
    // A picture under a name that does not tell its format, which the script loads by its full
    // path.
    AddContent(game + "Brush.bytes", ReadFile(sample + "UI/Paint/Brush.png"));
    AddGame("colouring");
    Boot();
    StartGame("colouring");

    // The quad is one unit wide around the origin, so the ray from z = -1 hits its middle. The
    // centre of the saved picture must then be blue and its corner still see-through.
    RunInGame(R"(
        local paper = SceneObject("Paper")
        paper:AddComponent(MeshFilter).sharedMesh = Mesh.CreateQuad()
        paper:AddComponent(MeshCollider)
        local material = ResourcesManager.LoadByRelativePath("Material/CanvasDrawColorEffect.mat")
        paper:AddComponent(MeshRenderer).sharedMaterial = material
        paper:AddComponent(CanvasUtil)
        local picture = paper:AddComponent(RendererUtil)
        picture.Type = RendererUtil.DrawType.DrawColor1

        local lines = paper:AddComponent(DynamicAsset)
        lines.targetPath = "Assets/Game/colouring/Brush.bytes"
        lines:LoadTexture(false)

        local canvas = picture.Canvas
        assert(canvas:DrawPoint(Ray(Vector3(0, 0, -1), Vector3(0, 0, 1)), Color(0, 0, 1), Vector2(2, 2)))
        canvas:CreateSaveTexture(true)
        canvas:SaveResultToTexture(canvas.mSaveTexture)
        local centre, corner = canvas.mSaveTexture:GetPixel(16, 16), canvas.mSaveTexture:GetPixel(0, 0)
        assert(centre.r == 0 and centre.b == 1 and corner.a == 0)

        -- Nothing has loaded this one yet.
        picture:SetCanvasMaterialShader("Custom/CanvasCleanEffect", 3000)
        assert(not pcall(picture.SetCanvasMaterialShader, picture, "Unknown", 3000))
        assert(picture.CanvasMaterial.shader.name == "Custom/CanvasCleanEffect"))");
    Step();
}
} // namespace
