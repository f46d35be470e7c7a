#include "core/widgets/widget_trees.h"

#include "core/objects/object_search.h"
#include "platform/base/errors.h"
#include "platform/reflect/registry.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/panel_spring.h"

namespace QZVEXITools
{
namespace
{
/// Each object's first widget, parents first.
std::vector<Ref<Widget>> WidgetsOf(SceneObject& root, bool includeInactive)
{
    std::vector<Ref<Widget>> widgets;
    for (const Ref<SceneObject>& object : root.Subtree(includeInactive))
        if (Ref<Widget> widget = object->GetComponent<Widget>())
            widgets.push_back(std::move(widget));
    return widgets;
}

/// On the active objects of the chain of first children that begins with `object`.
Ref<Widget> LeadingWidget(const SceneObject& object)
{
    if (!object.ActiveSelf())
        return nullptr;

    const Ref<Widget> own = object.GetComponent<Widget>();
    const Transform& transform = object.GetTransform();
    return own || transform.ChildCount() == 0 ? own : LeadingWidget(transform.GetChild(0).Owner());
}

Tween& FadeTo(Widget& widget, float alpha, float time, bool stopAllAction)
{
    if (stopAllAction)
        Tweens::Kill(widget);

    Color color = widget.GetColor();
    color.a = alpha;
    return Tweens::Tint(widget, color, time);
}

Ref<SpriteWidget> NewSprite(SceneObject& parent, std::string name, const Ref<Atlas>& atlas, const std::string& sprite,
                            int depth)
{
    const Ref<SpriteWidget> widget = AddWidget<SpriteWidget>(parent, std::move(name));
    widget->SetAtlas(atlas);
    widget->SetSpriteName(sprite);
    widget->SetDepth(depth);
    return widget;
}

/// The way the content moves to show its far end; zero unless the view moves along just one axis.
Vector2 Onward(const ScrollView& view)
{
    switch (view.movement)
    {
    case ScrollMovement::Horizontal: return {-1, 0};
    case ScrollMovement::Vertical: return {0, 1};
    default: return {};
    }
}
} // namespace

Ref<SceneObject> AddButton(SceneObject& parent, const Ref<EngineObject>& atlas, const std::string& spriteName,
                           int depth, const Ref<Component>& onClickTarget, const std::string& onClickMethod)
{
    const Ref<Atlas> sprites = Atlas::Of(atlas);
    if (!sprites || !sprites->Find(spriteName))
        throw ArgumentError("An atlas with the sprite \"" + spriteName + "\" expected");

    const Ref<SceneObject> child = SceneObject::Create(spriteName, parent.GetTransform());
    const Ref<SpriteWidget> sprite = AddSprite(*child, sprites, spriteName, depth);
    child->AddComponent<BoxCollider>()->size = {sprite->GetAtlasSprite()->rect.Size(), 0};

    const Ref<Button> button = child->AddComponent<Button>();
    button->tweenTarget = sprite->Owner();
    if (onClickTarget)
    {
        button->OnClicked.Add([onClickTarget, onClickMethod] {
            if (onClickTarget && !CallByName(*onClickTarget, onClickMethod))
                throw ArgumentError(TypeOf(*onClickTarget).name + " has no method \"" + onClickMethod + "\"");
        });
    }
    return child;
}

Ref<SpriteWidget> AddSprite(SceneObject& go, const Ref<EngineObject>& atlas, const std::string& spriteName, int depth)
{
    const Ref<Atlas> sprites = Atlas::Of(atlas);
    if (!sprites)
        return nullptr;

    const Ref<SpriteWidget> widget = NewSprite(go, spriteName, sprites, spriteName, depth);
    widget->MakePixelPerfect();
    return widget;
}

Ref<SpriteWidget> CloneSprite(SpriteWidget& fromSprite, SceneObject& toParent, int depth)
{
    const Ref<SpriteWidget> clone =
        NewSprite(toParent, fromSprite.Name() + "(Clone)", fromSprite.GetAtlas(), fromSprite.SpriteName(), depth);
    clone->SetDimensions(fromSprite.Width(), fromSprite.Height());
    return clone;
}

void FadeOutChildren(SceneObject& go, float time, bool stopAllAction, bool inactive)
{
    if (!go.ActiveSelf())
        return;

    const Ref<Widget> deciding = inactive ? LeadingWidget(go) : nullptr;
    for (const Ref<Widget>& widget : WidgetsOf(go, false))
    {
        Tween& fade = FadeTo(*widget, 0, time, stopAllAction);
        if (widget == deciding)
            fade.OnComplete([root = Ref(go)] { GameUtils::ActiveGameObject(root, false); });
    }
}

void FadeInChildren(SceneObject& go, float time, bool stopAllAction, bool active)
{
    if (active)
        go.SetActive(true);
    if (!go.ActiveSelf())
        return;

    for (const Ref<Widget>& widget : WidgetsOf(go, false))
    {
        widget->SetAlpha(0);
        FadeTo(*widget, 1, time, stopAllAction);
    }
}

void TintToChildren(SceneObject& go, Color color, float time)
{
    for (const Ref<Widget>& widget : WidgetsOf(go, true))
    {
        Tweens::Kill(*widget);
        Tweens::Tint(*widget, color, time);
    }
}

void SetChildrenZOrder(SceneObject& go, int offset)
{
    for (const Ref<Widget>& widget : WidgetsOf(go, true))
        widget->SetDepth(WrappingAdd(widget->Depth(), offset));
}

void ChangeChildrenUISpriteAtlas(const Ref<SceneObject>& go, const Ref<EngineObject>& atlas)
{
    if (!go)
        return;

    const Ref<Atlas> sprites = Atlas::Of(atlas);
    for (const Ref<SpriteWidget>& widget : go->GetComponentsInChildren<SpriteWidget>(true))
        if (sprites->Find(widget->SpriteName()))
            widget->SetAtlas(sprites);
}

void ScrollViewAutoScroll(ScrollView& scrollView, float strength, float delay)
{
    constexpr float ShortestDelay = 0.001f;

    scrollView.ResetPosition();
    if (Onward(scrollView) == Vector2(0))
        return;

    Transform& transform = scrollView.GetTransform();
    const auto springBack = [view = Ref(scrollView.Owner()), start = transform.LocalPosition(), strength] {
        PanelSpring::Begin(*view, start, strength);
    };
    scrollView.MoveRelative(Onward(scrollView) * Vector2(scrollView.ContentBounds().size));
    scrollView.RestrictWithinBounds(true);

    if (delay > ShortestDelay)
    {
        Tweens::Kill(transform);
        Tweens::Sequence().AppendInterval(delay).SetTarget(transform).OnComplete(springBack);
    }
    else
        springBack();
}

void MoveScrollView(ScrollView& scrollView, float boundSizePercent, float strength)
{
    scrollView.ResetPosition();

    const Vector2 onward = Onward(scrollView), axis = glm::abs(onward);
    const float content = glm::dot(axis, Vector2(scrollView.ContentBounds().size));
    const float hidden = content - glm::dot(axis, scrollView.GetPanel().View().Size());
    const float distance = hidden > 0 ? std::min(hidden, content * boundSizePercent) : 0;
    PanelSpring::Begin(scrollView.Owner(), scrollView.GetTransform().LocalPosition() + Vector3(onward * distance, 0),
                       strength);
}
} // namespace QZVEXITools

void DescribeWidgetTrees(Registry& types)
{
    using namespace QZVEXITools;
    types.Statics("QZVEXITools")
        .Static("AddButton", &AddButton)
        .Static("AddSprite", &AddSprite)
        .Static("CloneSprite", &CloneSprite)
        .Static("FadeOutChildren", &FadeOutChildren)
        .Static("FadeInChildren", &FadeInChildren)
        .Static("TintToChildren", &TintToChildren)
        .Static("SetChildrenZOrder", &SetChildrenZOrder)
        .Static("ChangeChildrenUISpriteAtlas", &ChangeChildrenUISpriteAtlas)
        .Static("ScrollViewAutoScroll", &ScrollViewAutoScroll)
        .Static("MoveScrollView", &MoveScrollView);
}
