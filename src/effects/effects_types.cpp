/*
 * Registers the effects' types by calling each class's own `Describe`, group by group. The fields,
 * methods and events are listed in those functions; this one only decides which classes take part
 * and in what order.
 */
#include "effects/effects_types.h"

#include "effects/animation/animation_control01.h"
#include "effects/animation/animator_control01.h"
#include "effects/animation/eye_blink.h"
#include "effects/animation/particle_animator.h"
#include "effects/cutting/linecast_cutter_behaviour.h"
#include "effects/dress_up/spine_attachment_change.h"
#include "effects/dress_up/spine_attachment_change2.h"
#include "effects/dress_up/spine_cloth_render.h"
#include "effects/motion/circle_tween01.h"
#include "effects/motion/move_in_out_screen_adapter.h"
#include "effects/motion/parabola.h"
#include "effects/motion/rigid_body_rotaion.h"
#include "effects/painting/paint_finish.h"
#include "effects/painting/tq_drawingboard.h"
#include "effects/screenshots/screenshot_adapter.h"
#include "effects/tweens/tween01.h"
#include "effects/tweens/tween02.h"
#include "effects/tweens/tween03.h"
#include "effects/tweens/tween_config_array.h"
#include "effects/tweens/tween_jump01.h"
#include "effects/tweens/tweener_event_delegate.h"

// A class with a `Describe` of its own is not registered by being included above; it also needs
// its line here.
void DescribeEffectsTypes(Registry& types)
{
    TweenEffectBase::Describe(types);
    TweenJump01::Describe(types);
    Tween01::Describe(types);
    AlphaCycle::Describe(types);
    Tween02::Describe(types);
    Tween03::Describe(types);
    TweenConfigArray::Describe(types);
    TweenerEventDelegate::Describe(types);

    // `CircleTween01` derives from `Effect` but is registered with `Component` as its base, so
    // `Effect` has no line in this list.
    Parabola::Describe(types);
    MoveInOutScreenAdapter::Describe(types);
    CircleTween01::Describe(types);
    RigidBodyRotaion::Describe(types);

    AnimationControlBase::Describe(types);
    AnimationControl01::Describe(types);
    AnimatorControlBase::Describe(types);
    AnimatorControl01::Describe(types);
    EyeBlink::Describe(types);
    ParticleAnimator::Describe(types);
    LinecastCutterBehaviour::Describe(types);

    // `PaintBoard`, `CanvasUtil` and `RendererUtil` have no include under their own names; the
    // headers above bring them in.
    PaintBoard::Describe(types);
    CanvasUtil::Describe(types);
    TQDrawingboard::Describe(types);
    RendererUtil::Describe(types);
    PaintFinishSettle::Describe(types);

    // `SlotPictureChanger` is the base of `SpineAttachmentChange2` and is described ahead of it.
    SlotPictureChanger::Describe(types);
    SpineAttachmentChange::Describe(types);
    SpineAttachmentChange2::Describe(types);
    SpineClothRender::Describe(types);

    ScreenshotAdapter::Describe(types);
    ScreenshotRecorder::Describe(types);
}
