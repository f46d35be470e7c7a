#pragma once

#include "core/screen/screen_placement.h"
#include "platform/base/callback.h"
#include "platform/tween/ease.h"

/// Slides a UI object in from just outside the screen, and out again. With `fix`, a slide to or from an edge keeps the
/// object's own place along that edge.
class MoveInOutScreenAdapter final : public Component
{
public:
    static void Describe(Registry& types);

    /// Which of the widget's extents go into `Size` at creation; the other is 1.
    enum class SizeType
    {
        Width,
        Height,
        Both,
        Define, ///< `Size` stays as the scene has it.
    };

    using MoveFinish = Callback<void(Ref<MoveInOutScreenAdapter> sender)>;

    /// Both kill the transform's tweens first, so the `f` of a slide that is cut short never runs.
    void SetOutScreenAndMoveIn(MoveFinish f, bool fix);
    void MoveOut(MoveFinish f, bool fix);

    void SetOutScreen(bool fix) { GetTransform().SetLocalPosition(GetOutScreenPoint(fix)); }
    Vector3 GetOutScreenPoint(bool fix);

    /// Its local position on the screen; at first, where it was created.
    Vector3 OldPos() const { return oldPos; }
    void SetOldPos(Vector3 value) { oldPos = value; }
    void ResetOldPos() { oldPos = GetTransform().LocalPosition(); }

    AnchorType Anchor = AnchorType::Right;
    float InDelay = 0, InTime = 0.5f;
    Ease InEase = Ease::OutSine;
    float OutDelay = 0, OutTime = 0.5f;
    Ease OutEase = Ease::OutSine;
    Ref<SceneObject> SizeObject; ///< Its widget is measured in place of the object's own.
    SizeType Type = SizeType::Both;
    Vector2 Size; ///< Half extents.
    Vector2 SizeScale{1};
    bool AutoStart = false;

private:
    void OnCreate() override;
    void OnFirstFrame() override;

    Vector2 MeasureHalfSize() const;
    void Slide(Vector3 to, float delay, float seconds, Ease ease, MoveFinish finish);

    Vector3 oldPos;
};
