#pragma once

#include "platform/ui/picture_widgets.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/ui_camera.h"
#include "platform/ui/ui_root.h"
#include "support/engine_test.h"
#include "support/finger.h"
#include "support/pixels.h"

/// An engine with a "UI Root" and its camera. On the default screen one UI unit is one pixel.
class UiTest : public EngineTest
{
public:
    /// The pixel that shows a point of the root's space, or an object.
    Vector2 PixelOf(Vector2 position) const;
    Vector2 PixelOf(const Component& component) const;
    Color ColorAt(Vector2 position) const;

    /// A touchable widget of one colour.
    static Ref<TextureWidget> AddBox(SceneObject& parent, std::string name, Vector2 position, Vector2 size = {100, 100},
                                     Color color = Red);

    /// A scroll view at the root's origin that clips to `size`.
    Ref<ScrollView> AddScrollView(Vector2 size, ScrollMovement movement = ScrollMovement::Horizontal) const;

    Ref<SceneObject> root;

protected:
    void SetUp() override;
};
