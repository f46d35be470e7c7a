/*
 * Keeps the object's place on the screen and its half size from creation, and tweens between that
 * place and a point outside on the `Anchor` side. Moving in first jumps outside, then slides to
 * `oldPos`; moving out starts from wherever the object is. Both go through `Slide`, which replaces
 * a slide under way.
 */
#include "effects/motion/move_in_out_screen_adapter.h"

#include "core/widgets/widget_shortcuts.h"
#include "platform/reflect/registry.h"
#include "platform/tween/tweens.h"

void MoveInOutScreenAdapter::Describe(Registry& types)
{
    using enum SizeType;
    types.Enum<SizeType>("MoveInOutScreenAdapter.SizeType",
                         {{"Width", Width}, {"Height", Height}, {"Both", Both}, {"Define", Define}});

    using Adapter = MoveInOutScreenAdapter;
    types.Class<Adapter, Component>("MoveInOutScreenAdapter")
        .Field("Anchor", &Adapter::Anchor)
        .Field("InDelay", &Adapter::InDelay)
        .Field("InTime", &Adapter::InTime)
        .Field("InEase", &Adapter::InEase)
        .Field("OutDelay", &Adapter::OutDelay)
        .Field("OutTime", &Adapter::OutTime)
        .Field("OutEase", &Adapter::OutEase)
        .Field("SizeObject", &Adapter::SizeObject)
        .Field("Type", &Adapter::Type)
        .Field("Size", &Adapter::Size)
        .Field("SizeScale", &Adapter::SizeScale)
        .Field("AutoStart", &Adapter::AutoStart)
        .Property("OldPos", &Adapter::OldPos, &Adapter::SetOldPos)
        .Method("SetOutScreenAndMoveIn", &Adapter::SetOutScreenAndMoveIn)
        .Method("MoveOut", &Adapter::MoveOut)
        .Method("SetOutScreen", &Adapter::SetOutScreen)
        .Method("GetOutScreenPoint", &Adapter::GetOutScreenPoint)
        .Method("ResetOldPos", &Adapter::ResetOldPos);
}

void MoveInOutScreenAdapter::SetOutScreenAndMoveIn(MoveFinish f, bool fix)
{
    // The jump is immediate, so the object waits outside during `InDelay`.
    SetOutScreen(fix);
    Slide(oldPos, InDelay, InTime, InEase, std::move(f));
}

void MoveInOutScreenAdapter::MoveOut(MoveFinish f, bool fix)
{
    Slide(GetOutScreenPoint(fix), OutDelay, OutTime, OutEase, std::move(f));
}

Vector3 MoveInOutScreenAdapter::GetOutScreenPoint(bool fix)
{
    const Vector2 size = Size * SizeScale;
    Vector3 point = GameUtils::SetTransformOutScreen2D(Owner(), size.x, size.y, Anchor, {}, false);
    // Only the coordinate along the edge is restored. With `Right` and an `oldPos` of (300, 40), x
    // stays outside and y becomes 40. Without one of these four anchors `fix` changes nothing.
    if (fix && (Anchor == AnchorType::Top || Anchor == AnchorType::Bottom))
        point.x = oldPos.x;
    if (fix && (Anchor == AnchorType::Left || Anchor == AnchorType::Right))
        point.y = oldPos.y;
    return point;
}

void MoveInOutScreenAdapter::OnCreate()
{
    // Comes before the early return, as the slides need `oldPos` with `Define` too.
    ResetOldPos();
    if (Type == SizeType::Define)
        return;

    const Vector2 half = MeasureHalfSize();
    // Half extents of 80 by 30 give (80, 1) for `Width`, (1, 30) for `Height` and (80, 30) for
    // `Both`.
    Size = {Type == SizeType::Height ? 1 : half.x, Type == SizeType::Width ? 1 : half.y};
}

void MoveInOutScreenAdapter::OnFirstFrame()
{
    if (AutoStart)
        SetOutScreenAndMoveIn({}, true);
}

// `SizeObject` goes first; when it is unset or has no widget, the owner is tried. With no widget
// on either, the size is zero.
Vector2 MoveInOutScreenAdapter::MeasureHalfSize() const
{
    for (const Ref<SceneObject>& candidate : {SizeObject, Ref(Owner())})
        if (candidate && candidate->GetComponent<Widget>())
            return GameUtils::GetWidgetHalfSize2D(*candidate, true);
    return {};
}

void MoveInOutScreenAdapter::Slide(Vector3 to, float delay, float seconds, Ease ease, MoveFinish finish)
{
    // Two tweens on one transform would both write its position, so the old one goes first.
    Tweens::Kill(GetTransform());
    Tween& slide = Tweens::LocalMove(GetTransform(), to, seconds).SetDelay(delay).SetEase(ease).EndWith(this);
    slide.OnComplete([this, finish] { finish(this); });
}
