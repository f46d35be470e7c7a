/*
 * Turns press and click messages into a shade on a widget and the `OnClicked` event. Both need the
 * button to be enabled, and disabling it takes the shade away.
 */
#include "platform/ui/button.h"

#include "platform/reflect/registry.h"

namespace
{
constexpr Color HeldShade{0.82f, 0.82f, 0.82f};
}

void Button::Describe(Registry& types)
{
    types.Class<Button, Component>("Button")
        .Event("OnClicked", &Button::OnClicked)
        .Field("tweenTarget", &Button::tweenTarget)
        .Method("SetTouchable", &Button::SetTouchable)
        .Message("OnPress", &Button::OnPress)
        .Message("OnClick", &Button::OnClick);
}

void Button::SetTouchable(bool touchable)
{
    for (const Ref<PhysicsCollider>& collider : Owner().GetComponents<PhysicsCollider>())
        collider->SetEnabled(touchable);
}

void Button::OnCreate()
{
    // A collider that is there already is kept, whatever its size.
    if (!GetComponent<PhysicsCollider>())
        AddWidgetCollider(Owner());
}

void Button::OnClick()
{
    if (Enabled())
        OnClicked();
}

void Button::Shade(bool held)
{
    // Without a `Widget` on the chosen object, nothing is shaded.
    if (const Ref<Widget> widget = (tweenTarget ? *tweenTarget : Owner()).GetComponent<Widget>())
        widget->SetShade(held ? HeldShade : Color::White);
}
