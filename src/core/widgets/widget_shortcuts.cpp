/*
 * Finds the widget, panel or collider of an object and reads or changes it in one call. A missing
 * component is answered with NoWidgetSize, null, false or no action, depending on the return type.
 * The overloads narrow down to one worker each: the sizes to GetWidgetPerSize2D, the panel changes
 * to the form that takes a widget and a panel, the sprites to Show. The texture widget goes before
 * the sprite widget where PictureOf chooses.
 */
#include "core/widgets/widget_shortcuts.h"

#include "core/objects/object_search.h"
#include "platform/assets/resources.h"
#include "platform/reflect/registry.h"
#include "platform/tween/tweens.h"
#include "platform/ui/picture_widgets.h"

namespace GameUtils
{
namespace
{
Ref<Widget> PictureOf(const Ref<SceneObject>& obj)
{
    if (const Ref<Widget> texture = FindComponent<TextureWidget>(obj))
        return texture;
    return FindComponent<SpriteWidget>(obj);
}

Vector2 ScaleWithoutZeros(const SceneObject& obj)
{
    const Vector3 scale = obj.GetTransform().LocalScale();
    // A scale of 0 counts as 1, so that Widget2Scale neither divides by it nor gets a ratio of 0
    // from it.
    return {scale.x == 0 ? 1 : scale.x, scale.y == 0 ? 1 : scale.y};
}

bool Show(SpriteWidget& widget, Atlas& atlas, const std::string& name)
{
    // Checked before anything is set, so a failure leaves both the atlas and the sprite as they
    // were.
    if (name.empty() || !atlas.Find(name))
        return false;

    widget.SetAtlas(atlas);
    widget.SetSpriteName(name);
    return true;
}
} // namespace

Vector3 GetWidgetPerSize2D(SceneObject& go, float x, float y, bool mulScale)
{
    const Ref<Widget> widget = go.GetComponent<Widget>();
    if (!widget)
        return NoWidgetSize;

    // A widget of 100 by 40 with fractions of 0.5 gives (50, 20, 1). With `mulScale` the z is
    // multiplied too, so it is then the local z scale and not 1.
    const Vector3 size(widget->Size() * Vector2(x, y), 1);
    return mulScale ? size * go.GetTransform().LocalScale() : size;
}

Vector3 GetWidgetSize2D(SceneObject& go, bool mulScale)
{
    return GetWidgetPerSize2D(go, 1, 1, mulScale);
}

Vector3 GetWidgetHalfSize2D(SceneObject& go, bool mulScale)
{
    return GetWidgetPerSize2D(go, 0.5f, 0.5f, mulScale);
}

Vector3 Widget2Scale(const Ref<SceneObject>& obj1, const Ref<SceneObject>& obj2)
{
    const Ref<Widget> first = FindComponent<Widget>(obj1), second = FindComponent<Widget>(obj2);
    if (!first || !second)
        return NoWidgetSize;
    // A first widget of 200 by 100 at scale 1 and a second of 100 by 100 at scale 2 give (1, 0.5,
    // 1). The second widget's size must not be 0 in either direction.
    return {first->Size() * ScaleWithoutZeros(*obj1) / ScaleWithoutZeros(*obj2) / second->Size(), 1};
}

Vector4 Widget2Scale(const Ref<SceneObject>& obj1, Vector2 size)
{
    if (!FindComponent<Widget>(obj1))
        return {NoWidgetSize, 0};
    // Unlike the form for two objects, this uses the scale as it is, so a scale of 0 gives a ratio
    // of 0. Both parts of `size` must differ from 0.
    return {Vector2(GetWidgetSize2D(*obj1, true)) / size, 1, 0};
}

Ref<Widget> ChangeUIPanel(const Ref<Widget>& widget, const Ref<Panel>& panel, bool child)
{
    if (!widget || !panel)
        return nullptr;

    widget->SetPanel(panel);
    if (child)
        for (const Ref<Transform>& below : widget->GetTransform().Children())
            ChangeUIPanel(below->GetComponent<Widget>(), panel, true);
    return widget;
}

Ref<Widget> ChangeUIPanel(const Ref<Widget>& widget, const Ref<SceneObject>& panel, bool)
{
    // Resolves to the form that takes a widget and a panel, which also deals with either one
    // missing.
    return ChangeUIPanel(widget, FindComponent<Panel>(panel), true);
}

Ref<Widget> ChangeUIPanel(const Ref<SceneObject>& widget, const Ref<Panel>& panel, bool)
{
    return ChangeUIPanel(FindComponent<Widget>(widget), panel, true);
}

Ref<Widget> ChangeUIPanel(const Ref<SceneObject>& widget, const Ref<SceneObject>& panel, bool)
{
    return ChangeUIPanel(FindComponent<Widget>(widget), FindComponent<Panel>(panel), true);
}

bool SetDepth(SceneObject& obj, int depth)
{
    const Ref<Widget> widget = obj.GetComponent<Widget>();
    if (!widget)
        return false;
    widget->SetDepth(depth);
    return true;
}

bool AddDepth(SceneObject& go, int depth)
{
    const Ref<Widget> widget = go.GetComponent<Widget>();
    // The sum wraps around at the limits of int, where a plain addition would be undefined.
    return widget && SetDepth(go, WrappingAdd(widget->Depth(), depth));
}

bool SetAlpha(const Ref<SceneObject>& obj, float alpha)
{
    // With both kinds on the object only the texture widget changes.
    const Ref<Widget> widget = PictureOf(obj);
    if (!widget)
        return false;
    widget->SetAlpha(alpha);
    return true;
}

void DoAplha(const Ref<SceneObject>& go, float alpha, float time)
{
    if (const Ref<Widget> widget = PictureOf(go))
        Tweens::Fade(*widget, alpha, time);
}

void DoAplha(const Ref<SceneObject>& go, float alpha, float time, Ease ease)
{
    // Takes any widget and fades it through its colour, where the form without an ease goes
    // through PictureOf and Tweens::Fade.
    if (const Ref<Widget> widget = FindComponent<Widget>(go))
        Tweens::FadeColor(*widget, alpha, time).SetEase(ease);
}

bool SetSprite(const Ref<SceneObject>& obj, const std::string& name)
{
    const Ref<SpriteWidget> widget = FindComponent<SpriteWidget>(obj);
    // An empty name is turned down before the widget's atlas is dereferenced.
    return widget && !name.empty() && Show(*widget, *widget->GetAtlas(), name);
}

bool SetSprite(const Ref<SceneObject>& obj, std::string_view atlas, const std::string& name)
{
    const Ref<SpriteWidget> widget = FindComponent<SpriteWidget>(obj);
    if (!widget || atlas.empty())
        return false;

    // The path may lead to nothing or to an object without an atlas; the check on `loaded` comes
    // before Show, which needs a real atlas.
    const Ref<Atlas> loaded = Atlas::Of(Resources::Load<SceneObject>(atlas));
    return loaded && Show(*widget, *loaded, name);
}

bool ConfineWidget(const Ref<SceneObject>& go1, const Ref<SceneObject>& go2, Vector2 scale)
{
    const Ref<Widget> fitted = FindComponent<Widget>(go1), frame = FindComponent<Widget>(go2);
    if (!fitted || !frame)
        return false;

    // Has to come first, because the size read below must be the natural one and not that of an
    // earlier fitting.
    fitted->MakePixelPerfect();
    const float longer = std::max(fitted->Size().x, fitted->Size().y),
                room = std::min(frame->Size().x, frame->Size().y);
    // A widget of 200 by 100 in a frame of 80 by 50 gets the factor 50 / 200 = 0.25 and becomes 50
    // by 25; a `scale` of (2, 1) then makes it 100 by 25. Equal lengths skip the division, which
    // also covers both being 0.
    const Vector2 size = scale * (longer == room ? 1 : room / longer) * fitted->Size();
    // Saturating keeps a size beyond the range of int at its limit, where a plain conversion would
    // be undefined.
    fitted->SetDimensions(SaturateToInt(size.x), SaturateToInt(size.y));
    return true;
}

Ref<BoxCollider> AddWidgetCollider(const Ref<SceneObject>& go)
{
    if (!go)
        return nullptr;

    const Ref<BoxCollider> collider = go->GetComponent<BoxCollider>();
    // The `::` selects the global function, which takes the object itself, rather than this one.
    return collider ? collider : ::AddWidgetCollider(*go);
}

Ref<PanelSpring> SpringPanelBegin(SceneObject& go, Vector3 pos, float strength, bool)
{
    // Runs before the new spring is added, as it would otherwise remove that one too.
    for (const Ref<PanelSpring>& old : go.GetComponents<PanelSpring>())
    {
        old->SetEnabled(false); // It would otherwise pull for the rest of the frame.
        Destroy(old);
    }

    const Ref<PanelSpring> spring = go.AddComponent<PanelSpring>();
    spring->target = pos;
    spring->strength = strength;
    return spring;
}
} // namespace GameUtils

void DescribeWidgetShortcuts(Registry& types)
{
    using namespace GameUtils;
    using Obj = const Ref<SceneObject>&;

    // Overload names the parameter types wherever several functions share a name, since the
    // address alone would be ambiguous. AddWidgetCollider needs its namespace for the same reason:
    // a global function has that name as well.
    types.Statics("GameUtils")
        .Static("GetWidgetPerSize2D", &GetWidgetPerSize2D)
        .Static("GetWidgetSize2D", &GetWidgetSize2D)
        .Static("GetWidgetHalfSize2D", &GetWidgetHalfSize2D)
        .Static("Widget2Scale", Overload<Obj, Obj>(&Widget2Scale))
        .Static("Widget2Scale", Overload<Obj, Vector2>(&Widget2Scale))
        .Static("ChangeUIPanel", Overload<const Ref<Widget>&, const Ref<Panel>&, bool>(&ChangeUIPanel))
        .Static("ChangeUIPanel", Overload<const Ref<Widget>&, Obj, bool>(&ChangeUIPanel))
        .Static("ChangeUIPanel", Overload<Obj, const Ref<Panel>&, bool>(&ChangeUIPanel))
        .Static("ChangeUIPanel", Overload<Obj, Obj, bool>(&ChangeUIPanel))
        .Static("SetDepth", &SetDepth)
        .Static("AddDepth", &AddDepth)
        .Static("SetAlpha", &SetAlpha)
        .Static("DoAplha", Overload<Obj, float, float>(&DoAplha))
        .Static("DoAplha", Overload<Obj, float, float, Ease>(&DoAplha))
        .Static("SetSprite", Overload<Obj, const std::string&>(&SetSprite))
        .Static("SetSprite", Overload<Obj, std::string_view, const std::string&>(&SetSprite))
        .Static("ConfineWidget", &ConfineWidget)
        .Static("AddWidgetCollider", &GameUtils::AddWidgetCollider)
        .Static("SpringPanelBegin", &SpringPanelBegin);
}
