#pragma once
// Easing curves: map the linear progress t (0..1) of a tween to the progress of its
// value. The classic set of curves; "In" starts slow, "Out" ends slow, "InOut" does
// both. Back, Elastic and Bounce leave 0..1 on the way (overshoot, spring, bounce) but
// every curve starts at 0 and ends at 1.

namespace tw {

// clang-format off
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on

namespace Eases {
// The eased progress for linear progress t; t is clamped to 0..1 first.
float Evaluate(Ease ease, float t);
}  // namespace Eases

}  // namespace tw
