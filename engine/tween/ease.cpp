/*
 * Turns progress into an eased fraction through one switch over the ease type, with helpers for
 * the power, bounce, elastic and flash shapes. EvaluateEase settles both ends before the switch,
 * so the formulas need not land exactly on 0 and 1. The functions keep no changing state, and
 * EaseName depends on the enum's order.
 */
#include "engine/tween/ease.h"

#include <cmath>

#include "engine/core/math.h"

namespace engine {
namespace {

float Pow(float t, int p) {
    float r = 1;
    for (int i = 0; i < p; ++i)
        r *= t;
    return r;
}
float InPow(float t, int p) {
    return Pow(t, p);
}
float OutPow(float t, int p) {
    // The In curve turned end for end: with p = 2, 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
    return 1 - Pow(1 - t, p);
}
float InOutPow(float t, int p) {
    // The factor makes the halves meet at 0.5. With p = 2, 0.25 gives 0.125 and 0.75 gives 0.875.
    return t < 0.5f ? Pow(2.0f, p - 1) * Pow(t, p) : 1 - Pow(-2 * t + 2, p) / 2;
}

float OutBounce(float t) {
    // Four parabolas of the same steepness. Because n equals d * d, the first reaches 1 at t = 1 /
    // d, and the later ones dip to 0.75, 0.9375 and 0.984375 and return to 1 at each join.
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Elastic(Ease e, float t, float a, float p) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // NaN is the default marker. An amplitude below 1 is raised to 1, since asin(1 / a) would
    // otherwise have no answer.
    if (std::isnan(a) || a < 1) a = 1;
    if (std::isnan(p) || p <= 0) p = e == Ease::InOutElastic ? 0.45f : 0.3f;
    // Shifts the wave so that wave(0) is -1, which makes OutElastic start at -1 + 1 = 0. With a =
    // 1 and p = 0.3 the shift is 0.075.
    const float s = p / (2 * kPi) * std::asin(1 / a);
    auto wave = [&](float x) { return a * std::sin((x - s) * 2 * kPi / p); };
    switch (e) {
        case Ease::InElastic:
            return -std::pow(2.0f, 10 * (t - 1)) * wave(t - 1);
        case Ease::OutElastic:
            return std::pow(2.0f, -10 * t) * wave(t) + 1;
        default: {
            // Rescales to -1..1 so that each half uses its own decay; both give 0.5 at x = 0.
            float x = 2 * t - 1;
            if (x < 0) return -0.5f * std::pow(2.0f, 10 * x) * wave(x);
            return 0.5f * std::pow(2.0f, -10 * x) * wave(x) + 1;
        }
    }
}

// A triangle wave of n passes between 0 and 1; the last pass may be partial.
float FlashWave(float t, float n) {
    if (std::isnan(n) || n < 1) n = 1;
    float p = t * n;
    float k = std::floor(p);
    // At the very end of a whole count, floor would open one pass too many. With n = 2 and t = 1,
    // k is held at 1, so f is 1 and the result is 0.
    if (k >= std::ceil(n)) k = std::ceil(n) - 1;
    float f = p - k;
    return (int64_t(k) % 2 == 0) ? f : 1 - f;
}

}  // namespace

float EvaluateEase(Ease e, float t, float a, float period) {
    if (t <= 0) return 0;
    if (t >= 1) {
        // Flash does not have to finish on 1, so its end is computed: 2 passes give 0, 3 give 1.
        if (e == Ease::Flash || e == Ease::InFlash || e == Ease::OutFlash || e == Ease::InOutFlash)
            return FlashWave(1, a);
        return 1;
    }
    switch (e) {
        // No domain default is looked up here; an Unset that arrives is treated as linear.
        case Ease::Unset:
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return InPow(t, 2);
        case Ease::OutQuad:
            return OutPow(t, 2);
        case Ease::InOutQuad:
            return InOutPow(t, 2);
        case Ease::InCubic:
            return InPow(t, 3);
        case Ease::OutCubic:
            return OutPow(t, 3);
        case Ease::InOutCubic:
            return InOutPow(t, 3);
        case Ease::InQuart:
            return InPow(t, 4);
        case Ease::OutQuart:
            return OutPow(t, 4);
        case Ease::InOutQuart:
            return InOutPow(t, 4);
        case Ease::InQuint:
            return InPow(t, 5);
        case Ease::OutQuint:
            return OutPow(t, 5);
        case Ease::InOutQuint:
            return InOutPow(t, 5);
        case Ease::InExpo:
            return std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            // Both halves give 0.5 at the middle, where each exponent is 0.
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2
                            : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
        case Ease::InBack:
        case Ease::OutBack:
        case Ease::InOutBack: {
            // An overshoot of 0 is kept and turns InBack into a plain cubic. The default dips
            // below zero, to about -0.088 at t = 0.5.
            float s = std::isnan(a) ? 1.70158f : a;
            if (e == Ease::InBack) return (s + 1) * t * t * t - s * t * t;
            if (e == Ease::OutBack) {
                float x = t - 1;
                return 1 + (s + 1) * x * x * x + s * x * x;
            }
            float s2 = s * 1.525f;
            if (t < 0.5f) return (4 * t * t * ((s2 + 1) * 2 * t - s2)) / 2;
            float x = 2 * t - 2;
            return (x * x * ((s2 + 1) * x + s2) + 2) / 2;
        }
        case Ease::InElastic:
        case Ease::OutElastic:
        case Ease::InOutElastic:
            return Elastic(e, t, a, period);
        case Ease::InBounce:
            // OutBounce played backwards and upside down, so the small bounces come first.
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
        case Ease::Flash:
            return FlashWave(t, a);
        case Ease::InFlash:
            // The easing bends the timing of the passes, not their height: with 4 passes, t = 0.5
            // becomes 0.25, so only one pass is done.
            return FlashWave(InPow(t, 2), a);
        case Ease::OutFlash:
            return FlashWave(OutPow(t, 2), a);
        case Ease::InOutFlash:
            return FlashWave(InOutPow(t, 2), a);
        // The sine term fades out through the power of 1 - t and the outer factor falls to 1, so
        // the curve closes in on 1.
        case Ease::Spring: {
            // Rises past the end and settles back onto it.
            float v = std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t;
            return v * (1 + 1.2f * (1 - t));
        }
    }
    // Reached only by a value outside the enum, which is treated as linear.
    return t;
}

const char* EaseName(Ease e) {
    // Indexed by the enum's value, so a new ease needs its name at the same position here.
    static const char* const kNames[] = {
        "Unset",     "Linear",      "InSine",    "OutSine",    "InOutSine",    "InQuad",
        "OutQuad",   "InOutQuad",   "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",
        "OutQuart",  "InOutQuart",  "InQuint",   "OutQuint",   "InOutQuint",   "InExpo",
        "OutExpo",   "InOutExpo",   "InCirc",    "OutCirc",    "InOutCirc",    "InBack",
        "OutBack",   "InOutBack",   "InElastic", "OutElastic", "InOutElastic", "InBounce",
        "OutBounce", "InOutBounce", "Flash",     "InFlash",    "OutFlash",     "InOutFlash",
        "Spring"};
    auto i = size_t(e);
    // A value past the table gives "?" instead of reading beyond it.
    return i < sizeof(kNames) / sizeof(kNames[0]) ? kNames[i] : "?";
}

}  // namespace engine
