#pragma once

#include "core/maths/random_values.h"
#include "platform/scene/scene_object.h"

/// Makes an object's texture widget and sprite widget blink: wait, `alpha1`, wait, `alpha2`. A `loop` of -1 is endless.
namespace GameShared
{
/// Switches after fixed waits, `loop` times.
void DoTweenVisibleAlpha(const Ref<SceneObject>& obj, float interval1, float interval2, float alpha1, float alpha2,
                         int loop);

/// Switches after random waits, `loop` + 1 times.
void DoTweenVisibleAlpha1st(const Ref<SceneObject>& obj, const Ref<GameUtils::NumberRange>& range1,
                            const Ref<GameUtils::NumberRange>& range2, float alpha1, float alpha2, int loop);

/// After a wait from `range1`, fades there and back in a time from `range2`, `loop` + 1 times.
/// Killing the object's tweens ends it.
void DoTweenVisibleAlpha2nd(const Ref<SceneObject>& obj, const Ref<GameUtils::NumberRange>& range1,
                            const Ref<GameUtils::NumberRange>& range2, float alpha1, float alpha2, int loop);
} // namespace GameShared

void DescribeBlinks(Registry& types);
