// Ease curves: fixed ends, known midpoints, and the overshooting families.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/animation_curve.h"
#include "engine/tween/ease.h"

using namespace engine;

namespace {

// A row of the midpoint table: EvaluateEase(ease, at) has to land within 1e-4 of value.
struct Mid {
    Ease ease;
    float at;
    float value;
};

class TweenEaseMidpoint : public ::testing::TestWithParam<Mid> {};

TEST_P(TweenEaseMidpoint, MatchesTheFormula) {
    const Mid& m = GetParam();
    EXPECT_NEAR(EvaluateEase(m.ease, m.at), m.value, 1e-4f) << EaseName(m.ease);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TweenEaseMidpoint,
    ::testing::Values(Mid{Ease::Linear, 0.5f, 0.5f}, Mid{Ease::InQuad, 0.5f, 0.25f},
                      Mid{Ease::OutQuad, 0.5f, 0.75f}, Mid{Ease::InOutQuad, 0.25f, 0.125f},
                      Mid{Ease::InOutQuad, 0.75f, 0.875f}, Mid{Ease::InCubic, 0.5f, 0.125f},
                      Mid{Ease::OutCubic, 0.5f, 0.875f}, Mid{Ease::InQuart, 0.5f, 0.0625f},
                      Mid{Ease::OutQuint, 0.5f, 0.96875f},
                      Mid{Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)},
                      Mid{Ease::OutSine, 0.5f, std::sqrt(0.5f)}, Mid{Ease::InOutSine, 0.5f, 0.5f},
                      Mid{Ease::InExpo, 0.5f, 0.03125f}, Mid{Ease::OutExpo, 0.5f, 0.96875f},
                      Mid{Ease::InCirc, 0.5f, 1 - std::sqrt(0.75f)},
                      Mid{Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
                      Mid{Ease::OutBounce, 0.5f, 0.765625f}, Mid{Ease::InBounce, 0.5f, 0.234375f},
                      Mid{Ease::Flash, 0.5f, 0.5f}),
    [](const auto& i) {
        // The index keeps names unique, as gtest requires; InOutQuad appears twice in the table.
        return std::string(EaseName(i.param.ease)) + "_" + std::to_string(i.index);
    });

TEST(TweenEase, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Walks the enum by integer value, so declaration order matters: the loop covers what lies
    // between Linear and Spring, and the range check below applies to eases declared before
    // InBack.
    for (int i = int(Ease::Linear); i <= int(Ease::Spring); ++i) {
        auto e = Ease(i);
        EXPECT_NEAR(EvaluateEase(e, 0), 0, 1e-6f) << EaseName(e);
        EXPECT_NEAR(EvaluateEase(e, 1), 1, 1e-6f) << EaseName(e);
        // Monotone families never leave 0..1.
        if (e < Ease::InBack)
            for (float t = 0; t <= 1; t += 0.01f) {
                float v = EvaluateEase(e, t);
                EXPECT_GE(v, -1e-5f) << EaseName(e) << " at " << t;
                EXPECT_LE(v, 1 + 1e-5f) << EaseName(e) << " at " << t;
            }
    }
}

TEST(TweenEase, OvershootingFamiliesLeaveTheRangeAndSettle) {
    // Both extremes start at 0, so a curve that never dips reports exactly 0 as its low, and the
    // -0.05 limits below need a real undershoot.
    auto extremes = [](Ease e) {
        float lo = 0, hi = 0;
        for (float t = 0; t <= 1; t += 0.001f) {
            lo = std::min(lo, EvaluateEase(e, t));
            hi = std::max(hi, EvaluateEase(e, t));
        }
        return std::pair{lo, hi};
    };
    EXPECT_LT(extremes(Ease::InBack).first, -0.05f);
    EXPECT_GT(extremes(Ease::OutBack).second, 1.05f);
    EXPECT_GT(extremes(Ease::OutElastic).second, 1.05f);
    EXPECT_LT(extremes(Ease::InElastic).first, -0.05f);
    // Spring rises past the end and comes back onto it.
    EXPECT_GT(extremes(Ease::Spring).second, 1.05f);
    // At 0.99 the spring must already be within 0.05 of the end, so the final value is not reached
    // by a jump.
    EXPECT_NEAR(EvaluateEase(Ease::Spring, 0.99f), 1, 0.05f);
    // A larger Back overshoot goes further.
    EXPECT_LT(EvaluateEase(Ease::InBack, 0.3f, 4.0f), EvaluateEase(Ease::InBack, 0.3f));
}

TEST(TweenEase, FlashPassesBetweenStartAndEnd) {
    // Three passes: there, back, there again.
    EXPECT_NEAR(EvaluateEase(Ease::Flash, 1.0f / 3, 3), 1, 1e-5f);
    EXPECT_NEAR(EvaluateEase(Ease::Flash, 2.0f / 3, 3), 0, 1e-5f);
    EXPECT_NEAR(EvaluateEase(Ease::Flash, 1, 3), 1, 1e-5f);
    // An even count ends back on the start.
    EXPECT_NEAR(EvaluateEase(Ease::Flash, 1, 2), 0, 1e-5f);
}

TEST(TweenEase, CurveInterpolatesBetweenKeysAndHoldsOutside) {
    AnimationCurve lin = AnimationCurve::Linear(0, 0, 2, 10);
    EXPECT_NEAR(lin.Evaluate(1), 5, 1e-5f);
    // Outside the keys the end values hold. Extending the line would give -5 here and 15 at time
    // 3.
    EXPECT_NEAR(lin.Evaluate(-1), 0, 1e-5f);
    EXPECT_NEAR(lin.Evaluate(3), 10, 1e-5f);
    // Normalized time is scaled by the curve's length: 0.25 of 2 is time 0.5, where the value is
    // 2.5.
    EXPECT_NEAR(lin.EvaluateNormalized(0.25f), 2.5f, 1e-5f);
    AnimationCurve s = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(s.Evaluate(0.5f), 0.5f, 1e-5f);
    // The midpoint alone would also fit a straight line; the slow start tells the two apart.
    EXPECT_LT(s.Evaluate(0.1f), 0.1f);
    AnimationCurve k;
    k.AddKey(1, 4);
    // Added after the key at time 1 but expected in front, so keys are kept sorted by time.
    k.AddKey(0, 2);
    EXPECT_EQ(k.keys().front().time, 0);
    EXPECT_NEAR(k.Evaluate(0.5f), 3, 1e-5f);
}

}  // namespace
