/*
 * Sets up a UI root for each test and turns positions into screen pixels through the UI camera, so
 * tests can touch or read what they placed.
 */
#include "support/ui_test.h"

void UiTest::SetUp()
{
    // The engine has to be up before objects can be created.
    EngineTest::SetUp();
    root = UiRoot::Create()->Owner();
}

Vector2 UiTest::PixelOf(Vector2 position) const
{
    // The point is in the root's space and must first become a world position. A component's
    // position, below, already is one.
    return UiCamera::GetCamera()->WorldToScreenPoint(root->GetTransform().TransformPoint({position, 0}));
}

Vector2 UiTest::PixelOf(const Component& component) const
{
    return UiCamera::GetCamera()->WorldToScreenPoint(component.GetTransform().Position());
}

Color UiTest::ColorAt(Vector2 position) const
{
    return ScreenPixel(ToInt(PixelOf(position).x), ToInt(PixelOf(position).y));
}

Ref<TextureWidget> UiTest::AddBox(SceneObject& parent, std::string name, Vector2 position, Vector2 size, Color color)
{
    const Ref<TextureWidget> box = AddWidget<TextureWidget>(parent, std::move(name));
    // The position is relative to `parent`, which need not be the root.
    box->GetTransform().SetLocalPosition({position, 0});
    box->SetMainTexture(Texture2D::White());
    box->SetColor(color);
    box->SetDimensions(ToInt(size.x), ToInt(size.y));
    AddWidgetCollider(box->Owner());
    return box;
}

Ref<ScrollView> UiTest::AddScrollView(Vector2 size, ScrollMovement movement) const
{
    const Ref<ScrollView> view = SceneObject::Create("View", root->GetTransform())->AddComponent<ScrollView>();
    view->movement = movement;
    view->GetPanel().SetDepth(1);
    view->GetPanel().clipping = true;
    // Has an effect only together with `clipping` above.
    view->GetPanel().baseClipRegion = {0, 0, size};
    return view;
}
