/*
 * Gives the tween system its names in the registry: first the three enumerations, entry by entry,
 * then the classes, which describe themselves. The registry comes from the caller, and nothing is
 * kept here.
 */
#include "platform/tween/tween_types.h"

#include "platform/reflect/registry.h"
#include "platform/tween/tweens.h"

// The enumerations go in ahead of the functions that take them, as `Tweens::Rotate` takes a
// `RotateMode`.
void DescribeTweenTypes(Registry& types)
{
    // Names and values are paired by hand, so an enumerator that is added to `Ease` has no name in
    // the registry until it gets a pair here.
    types.Enum<Ease>("Ease", {{"Unset", Ease::Unset},           {"Linear", Ease::Linear},
                              {"InSine", Ease::InSine},         {"OutSine", Ease::OutSine},
                              {"InOutSine", Ease::InOutSine},   {"InQuad", Ease::InQuad},
                              {"OutQuad", Ease::OutQuad},       {"InOutQuad", Ease::InOutQuad},
                              {"InCubic", Ease::InCubic},       {"OutCubic", Ease::OutCubic},
                              {"InOutCubic", Ease::InOutCubic}, {"InQuart", Ease::InQuart},
                              {"OutQuart", Ease::OutQuart},     {"InOutQuart", Ease::InOutQuart},
                              {"InQuint", Ease::InQuint},       {"OutQuint", Ease::OutQuint},
                              {"InOutQuint", Ease::InOutQuint}, {"InExpo", Ease::InExpo},
                              {"OutExpo", Ease::OutExpo},       {"InOutExpo", Ease::InOutExpo},
                              {"InCirc", Ease::InCirc},         {"OutCirc", Ease::OutCirc},
                              {"InOutCirc", Ease::InOutCirc},   {"InElastic", Ease::InElastic},
                              {"OutElastic", Ease::OutElastic}, {"InOutElastic", Ease::InOutElastic},
                              {"InBack", Ease::InBack},         {"OutBack", Ease::OutBack},
                              {"InOutBack", Ease::InOutBack},   {"InBounce", Ease::InBounce},
                              {"OutBounce", Ease::OutBounce},   {"InOutBounce", Ease::InOutBounce},
                              {"Flash", Ease::Flash},           {"InFlash", Ease::InFlash},
                              {"OutFlash", Ease::OutFlash},     {"InOutFlash", Ease::InOutFlash}});
    // With `Incremental` a `ValueTween` adds its whole way once per finished lap: from 0 to 10,
    // the lap with number 2 runs from 20 to 30.
    types.Enum<LoopType>(
        "LoopType", {{"Restart", LoopType::Restart}, {"Yoyo", LoopType::Yoyo}, {"Incremental", LoopType::Incremental}});
    types.Enum<RotateMode>("RotateMode", {{"Fast", RotateMode::Fast},
                                          {"FastBeyond360", RotateMode::FastBeyond360},
                                          {"WorldAxisAdd", RotateMode::WorldAxisAdd},
                                          {"LocalAxisAdd", RotateMode::LocalAxisAdd}});
    // The base goes before `TweenSequence`, which derives from it, and `Tweens` comes last, as its
    // functions return both.
    Tween::Describe(types);
    TweenSequence::Describe(types);
    Tweens::Describe(types);
}
