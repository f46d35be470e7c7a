#pragma once

/// How a tween spreads its way over its time. Scenes store these numbers.
enum class Ease
{
    Unset, ///< Stands for the default, `OutQuad`.
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

/// The share of the way that is covered at `time`: 0 up to time 0 and 1 from time 1 on. Between them the elastic and
/// back eases overshoot, and the flashes go there, back and there again. An unknown ease counts as the default.
float Evaluate(Ease ease, float time);
