/*
 * Builds the UI's root and converts the screen's pixels to UI units. The factor comes from the
 * screen's height alone, so the width in units varies with the screen's proportions.
 */
#include "platform/ui/ui_root.h"

#include "platform/reflect/registry.h"
#include "platform/scene/screen.h"
#include "platform/ui/panel.h"
#include "platform/ui/ui_camera.h"

void UiRoot::Describe(Registry& types)
{
    types.Class<UiRoot, Component>("UiRoot")
        .Static("Create", &Create)
        .Property("pixelSizeAdjustment", [](const UiRoot&) { return PixelSizeAdjustment(); })
        .StaticProperty("screenSize", &ScreenSize);
}

Ref<UiRoot> UiRoot::Create()
{
    const Ref<SceneObject> object = SceneObject::Create("UI Root");
    object->SetLayer(Layers::UI);
    const Ref<UiRoot> root = object->AddComponent<UiRoot>();
    SceneObject::Create("Camera", object->GetTransform())->AddComponent<UiCamera>();
    return root;
}

float UiRoot::PixelSizeAdjustment()
{
    // At 1536 pixels of height a pixel is 0.5 units; the floor of 1 keeps a height of zero from
    // dividing.
    return Height / static_cast<float>(std::max(State<Screen>().height, 1));
}

Vector2 UiRoot::ScreenSize()
{
    return Vector2(State<Screen>().width, State<Screen>().height) * PixelSizeAdjustment();
}

void UiRoot::OnCreate()
{
    // `Height` units below the root come to twice `HalfHeight` in its parent's space.
    GetTransform().SetLocalScale(Vector3(2 * UiCamera::HalfHeight / Height));
    Owner().GetOrAddComponent<Panel>();
}
