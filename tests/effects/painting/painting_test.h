#pragma once

#include "effects/painting/paint_finish.h"
#include "platform/render/image_files.h"
#include "platform/render/mesh_renderer.h"
#include "support/game_files.h"
#include "support/ui_test.h"

/// Canvases of 256 by 256 screen pixels below the UI root, with the sample's shaders and its round 32-pixel brush.
class PaintingTest : public UiTest
{
protected:
    static constexpr char Cleaning[] = "Custom/CanvasCleanEffect";
    static constexpr Vector2 Once{1, 1};

    void SetUp() override
    {
        UiTest::SetUp();
        UseFilesOfSampleGame("colouring");
    }

    /// An inactive object that shows the picture; its components are created when it is activated.
    Ref<SceneObject> AddSurface(std::string_view shader, Image picture, Vector2 position = {})
    {
        const Ref<SceneObject> surface = SceneObject::Create("Canvas", root->GetTransform());
        surface->SetActive(false);
        surface->GetTransform().SetLocalPosition({position, 0});
        surface->GetTransform().SetLocalScale({256, 256, 1});
        surface->AddComponent<MeshFilter>()->sharedMesh = Mesh::CreateQuad();
        surface->AddComponent<MeshCollider>();

        const Ref<Material> material = PaintShaders::GetMaterial(shader);
        material->SetMainTexture(New<Texture2D>(std::move(picture)));
        surface->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
        return surface;
    }

    /// Through that point of the root's space.
    Ray RayAt(Vector2 position) const { return UiCamera::GetCamera()->ScreenPointToRay(PixelOf(position)); }

    /// What the screen shows of a canvas at the origin.
    Image CanvasOnScreen() const
    {
        const Image screen = ScreenImage();
        const Vector2 corner = PixelOf(Vector2(-128));
        Image part(256, 256);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                part.Set(x, y, screen.At(ToInt(corner.x) + x, ToInt(corner.y) + y));
        return part;
    }
};
