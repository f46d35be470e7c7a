/*
 * Checks materials, shaders and meshes by drawing onto a single blue pixel and reading it back.
 * Shader, material and mesh files are added as built-in resources and loaded by name, or built
 * directly from text. The other checks cover refused input: a bad shader setting, an index out of
 * range or a vertex that is not finite must raise an error, and a refused mesh change must leave
 * the mesh as it was.
 */
#include "platform/render/material.h"

#include "platform/assets/resources.h"
#include "platform/render/graphics.h"
#include "platform/render/image_files.h"
#include "platform/render/render_texture.h"
#include "platform/render/sprite.h"
#include "support/engine_test.h"
#include "support/pixels.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

namespace
{
using Materials = EngineTest;
using Meshes = EngineTest;

/// What a material makes of a blue pixel.
Color OverBlue(Material& material, const Ref<Mesh>& mesh = Mesh::CreateQuad({0, 0, 1, 1}))
{
    // One pixel is enough, since the default quad covers the unit square and so the whole target.
    // The blue underneath shows whether the material blends, covers or draws nothing.
    const Ref<RenderTexture> target = New<RenderTexture>(1, 1);
    const ScopedRenderTarget scope(target);
    Graphics::Clear(Blue);
    Graphics::Draw({mesh, material}, Graphics::UnitProjection());
    return target->Read().At(0, 0);
}
} // namespace

TEST_F(Materials, BringTheirShaderFilesBlendingDefaultsAndProperties)
{
    AddBuiltIn("Red.png", EncodePng(SolidImage(Red)));
    // The first pair of blend factors adds the colours, the second keeps the alpha of the target.
    // Names such as uv, color and result are used without being declared, so the engine has to
    // supply them.
    AddBuiltIn("Mix.shader", R"(
        name Custom/Mix Two  // Names may have blanks.
        blend One One Zero One
        queue 3100
        default _Share 0.25
        default _DrawTex black

        [vertex]
        uniform float _Share;
        void main() { uv = vertexUv; color = vec4(_Share); gl_Position = objectToClip * vec4(vertexPosition, 1.0); }

        [fragment]
        uniform sampler2D _MainTex, _DrawTex;
        void main() { result = mix(texture(_MainTex, uv), texture(_DrawTex, uv), color); })");
    AddBuiltIn("Mix.mat", R"({"shader": "Assets/Resources/Mix.shader", "mainTexture": "Assets/Resources/Red.png"})");
    AddBuiltIn("Green.mat", R"({"shaderName": "Sprites/Opaque", "vectors": {"_Color": [0, 1, 0, 1]}})");

    const Ref<Shader> shader = Shader::Find("Custom/Mix Two");
    const Ref<Material> material = Resources::Load<Material>("Mix");
    EXPECT_EQ(material->shader, shader);
    EXPECT_EQ(material->MainTexture(), Resources::Load<Sprite>("Red")->GetTexture());
    EXPECT_EQ(material->RenderQueue(), 3100);
    // A share of 0.25 mixes three quarters of red with a quarter of black, giving 0.75 red, which
    // is added to the blue.
    EXPECT_THAT(OverBlue(*material), IsColor({0.75f, 0, 1}));

    material->SetFloat("_Share", 0.5f);
    material->SetTexture("_DrawTex", SolidTexture(Green));
    // Drawn through a copy to show that floats and textures are copied too. Half red and half
    // green are added to the blue.
    EXPECT_THAT(OverBlue(*material->Copy()), IsColor({0.5f, 0.5f, 1}));
    EXPECT_THAT(OverBlue(*Resources::Load<Material>("Green")), IsColor(Green));

    // A name that the engine gives its points only there.
    const Ref<Material> sized = New<Material>(New<Shader>(R"(
        [fragment]
        uniform float pointSize;
        void main() { result = vec4(0, pointSize, 0, 1); })"));
    // This shader has no vertex part of its own, and the value set here must reach the fragment
    // part: 1 gives full green.
    sized->SetFloat("pointSize", 1);
    EXPECT_THAT(OverBlue(*sized), IsColor(Green));
    // An unknown name gives an empty reference, not an exception.
    EXPECT_FALSE(Shader::Find("Custom/Unknown"));
}

TEST_F(Materials, DrawNothingAndSaySoOnceWhenTheirShaderDoesNotCompile)
{
    const Ref<Material> material = New<Material>(New<Shader>("name Bad\n[fragment]\nvoid main() { result = what; }"));
    EXPECT_THAT(OverBlue(*material), IsColor(Blue));
    EXPECT_THAT(OverBlue(*material), IsColor(Blue));
    EXPECT_THAT(TakeErrors(), ElementsAre(AllOf(HasSubstr("\"Bad\""), HasSubstr("0:3"), HasSubstr("what"))));

    for (std::string setting : {"blend One", "blend One Two", "queue", "depthWrite yes", "default _X", "colour red"})
        EXPECT_THAT([&] { New<Shader>("\n" + setting + "\n[fragment]"); },
                    ThrowsMessage<FormatError>(HasSubstr("line 2")));
    EXPECT_THROW(New<Shader>("name Empty"), FormatError);
}

TEST_F(Meshes, LoadFromFilesAndNeverHoldAnIndexOutOfRange)
{
    AddBuiltIn("Corner.mesh", R"({"vertices": [[0, 0, 0], [0, 4, 0], [4, 0, 0]],
        "colors": [[1, 0, 0, 1], [1, 0, 0, 1], [1, 0, 0, 1]], "triangles": [0, 1, 2]})");
    // The only vertex has index 0, so the index 1 makes the file invalid.
    AddBuiltIn("Wrong.mesh", R"({"vertices": [[0, 0, 0]], "triangles": [0, 0, 1]})");
    EXPECT_THROW(Resources::Load<Mesh>("Wrong"), FormatError);

    const Ref<Mesh> mesh = Resources::Load<Mesh>("Corner");
    SetLuaGlobal("mesh", mesh);
    // Each assignment would break a rule: an index below 0, an incomplete triangle, too few
    // vertices for the indexes, a list of the wrong length, a coordinate that is not a number, or
    // sub-meshes larger than the three indexes.
    for (const char* change :
         {"triangles = {0, 1, -1}", "triangles = {0, 1}", "vertices = {Vector3(0, 0, 0)}", "uv = {}",
          "vertices = {Vector3(0/0, 0, 0), Vector3(0, 0, 0), Vector3(0, 0, 0)}", "subMeshSizes = {6}"})
        EXPECT_NE(LuaError(std::string("mesh.") + change), "") << change;

    // The corners still reach from 0 to 4, so none of the refused changes left a trace.
    EXPECT_THAT(mesh->GetBounds().center, IsNear(Vector3(2, 2, 0)));
    EXPECT_THAT(OverBlue(*Material::Default(), mesh), IsColor(Red));
    // The mesh has the indexes 0 to 2, so a range that starts at 3 lies outside.
    EXPECT_THROW(Graphics::Draw({.mesh = mesh, .material = Material::Default(), .indexes = {{3, 3}}}, Matrix(1)),
                 RangeError);
}

TEST_F(Meshes, OverwriteSomeVerticesInPlaceOnTheGpuToo)
{
    const Ref<Mesh> mesh = Mesh::CreateQuad({0, 0, 1, 1});
    // Drawing once before the changes matters: later draws must show the new vertices and not what
    // was first sent to the GPU.
    EXPECT_THAT(OverBlue(*Material::Default(), mesh), IsColor(Color::White));

    // The centre of the target lies halfway along the diagonal from vertex 0 to vertex 2.
    const std::array<Vertex, 2> coloured{Vertex{{1, 1, 0}, {1, 1}, Green}, Vertex{{1, 0, 0}, {1, 0}, Green}};
    mesh->SetVertices(2, coloured);
    // Vertex 0 is still white and vertex 2 is green, so the middle is their average.
    EXPECT_THAT(OverBlue(*Material::Default(), mesh), IsColor({0.5f, 1, 0.5f}));
    // Moving one vertex outwards must widen the bounds as well.
    mesh->SetVertices(1, std::array{Vertex{{3, 3, 0}}});
    EXPECT_THAT(mesh->GetBounds().Max(), IsNear(Vector3(3, 3, 0)));

    const Vertex far{{std::numeric_limits<float>::infinity(), 0, 0}};
    // Two vertices from position 3 would end at 5, but the quad has only 4.
    EXPECT_THROW(mesh->SetVertices(3, coloured), RangeError);
    EXPECT_THROW(mesh->SetVertices(0, std::array{far}), ArgumentError);
    // The refused infinite vertex was meant for this place, and the old one is still there.
    EXPECT_THAT(mesh->Vertices()[0].color, IsColor(Color::White));

    // A change of all colours followed by a change of one vertex: the draw must show both.
    mesh->SetColors({Red, Red, Red, Red});
    mesh->SetVertices(0, std::array{Vertex{{0, 0, 0}, {0, 0}, Red}});
    EXPECT_THAT(OverBlue(*Material::Default(), mesh), IsColor(Red));
}
