#pragma once
// Easing functions: Linear, the In/Out/InOut families, Flash and Spring. t runs 0..1 and every
// ease maps 0 to 0 and 1 to 1 (Back, Elastic and Spring overshoot in between; Flash with an
// even number of passes ends back on 0).
#include <cstdint>
#include <limits>

namespace engine {

enum class Ease : uint8_t {
    Unset,  // the domain's default ease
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
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
    Spring,
};

// Picks the family's own default for a parameter.
inline constexpr float kEaseDefault = std::numeric_limits<float>::quiet_NaN();

// overshootOrAmplitude: Back's overshoot (1.70158), Elastic's amplitude (1), Flash's number of
// passes between start and end (1; an odd count ends on the end value, an even one on the start).
// period: Elastic's period (0.3, 0.45 for InOut); other eases ignore it.
float EvaluateEase(Ease ease, float t, float overshootOrAmplitude = kEaseDefault,
                   float period = kEaseDefault);

const char* EaseName(Ease ease);

}  // namespace engine
