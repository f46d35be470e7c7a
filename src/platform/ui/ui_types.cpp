/*
 * Hands one registry to the `Describe` of the UI types, so that a single call registers them
 * together. Nothing here finds types by itself: a new one takes part once it has a line in the
 * function.
 */
#include "platform/ui/ui_types.h"

#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/panel_spring.h"
#include "platform/ui/picture_widgets.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/ui_camera.h"
#include "platform/ui/ui_root.h"

void DescribeUiTypes(Registry& types)
{
    UiRoot::Describe(types);
    UiCamera::Describe(types);
    Panel::Describe(types);
    Widget::Describe(types);
    Atlas::Describe(types);
    PictureWidget::Describe(types);
    SpriteWidget::Describe(types);
    TextureWidget::Describe(types);
    Label::Describe(types);
    Button::Describe(types);
    PanelSpring::Describe(types);
    ScrollBar::Describe(types);
    ScrollView::Describe(types);
    ScrollDragRelay::Describe(types);
}
