// The bat played headless: taps with the left wing on, at the edge of and off its outline, the
// three start sides (body, marks and how the wings move), taps during the curtain, the time-out
// and a level without its step.
#include "minigames/own_sweep/match_wings.h"
#include "engine/tween/game_tween.h"
#include "minigames/own_sweep/own_sweep_templates.h"
#include "minigames/tap_timing/sweep_driver.h"

using namespace engine;
using testing_support::ExpectError;

namespace {
class MatchWingsTest : public SweepDriver {
  protected:
    MatchWings* Play(TypePos side = TypePos::Left, bool noSteps = false) {
        BuildWith({MakePrefab("MatchWings", [side, noSteps](GameObject& root) {
            MatchWingsTemplate()->Build(root);
            auto* lc = root.GetComponent<LevelController>();
            lc->difficultyLevel[0].typePos = side;
            if (noSteps) lc->difficultyLevel.clear();
        })});
        PlayLadder(0);
        WaitAppeared();
        return bat();
    }
    MatchWings* bat() const { return GameAs<MatchWings>(); }
    // Stops the wings with the left one `d` above its mark (the right one far off) and taps.
    void TapAt(float d) {
        MatchWings* b = bat();
        GameTween::KillAll(false);
        Vec3 w = b->wingLeft->position();
        b->wingLeft->SetPosition({w.x, b->posMatchWingLeft->position().y + d, 0});
        b->wingRight->SetPosition({b->wingRight->position().x, -4, 0});
        PressPlayArea();
    }
};
}  // namespace

TEST_F(MatchWingsTest, OnlyTheLeftWingLevelWithItsOutlineWins) {
    struct Case {
        const char* what;
        float dInRadii;
        bool wins;
    };
    for (Case c : {Case{"on it", 0, true}, Case{"at the edge, above", 0.999f, true},
                   Case{"at the edge, below", -0.999f, true}, Case{"just off", 1.05f, false},
                   Case{"far below", -5, false}}) {
        SCOPED_TRACE(c.what);
        MatchWings* b = Play();
        RecordSounds();
        TapAt(c.dInRadii * b->distanceMatch);
        const float tap = Time::time();
        EXPECT_TRUE(level()->isGameDone);
        EXPECT_EQ(b->isWin, c.wins);
        EXPECT_FALSE(b->hintObj->activeSelf());
        ASSERT_TRUE(eng().StepUntil([this] { return ResultShown(); }, 3));
        EXPECT_EQ(Shown(complete()), c.wins);
        EXPECT_NEAR(Time::time() - tap, c.wins ? 1.0f : 1.3f, 0.1f);
        EXPECT_EQ(Heard("SFX_Wrong"), !c.wins);
        EXPECT_EQ(
            b->wingLeft->GetComponentInChildren<SpriteRenderer>()->color() == b->colorComplete,
            !c.wins);
    }
}

TEST_F(MatchWingsTest, TheStartSideChoosesTheBodyTheMarksAndHowTheWingsMove) {
    struct Case {
        TypePos side;
        size_t body;
        bool inStep;    // the right wing mirrors the left
        float startAt;  // the wings' first height: 0 low, 1 high, -1 where the template left them
    };
    for (Case c : {Case{TypePos::Left, 1, true, 0}, Case{TypePos::Right, 2, true, 1},
                   Case{TypePos::Middle, 0, false, -1}}) {
        SCOPED_TRACE(int(c.side));
        MatchWings* b = Play(c.side);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(b->bodyBats[i]->gameObject()->activeSelf(), i == c.body);
        // The mark keeps its height above the body that is shown.
        EXPECT_NEAR(b->posMatchWingLeft->position().y - b->bodyBats[c.body]->position().y, 0.5f,
                    1e-4f);
        EXPECT_EQ(b->curve, c.inStep ? Ease::Linear : Ease::InOutSine);
        bool mirrored = true, apart = false;
        for (int f = 0; f < 60; ++f) {
            Frames(1);
            float l = b->wingLeft->position().y, r = b->wingRight->position().y;
            mirrored = mirrored && std::abs(l - r) < 1e-4f;
            apart = apart || std::abs(l - r) > 0.5f;
        }
        EXPECT_EQ(mirrored, c.inStep);
        EXPECT_EQ(apart, !c.inStep);
    }
}

TEST_F(MatchWingsTest, TapsDuringTheCurtainAreIgnored) {
    BuildWith({MatchWingsTemplate()});
    PlayLadder(0);
    Frames(2);
    ASSERT_FALSE(level()->isGameAppeared);
    PressPlayArea();
    Frames(1);
    EXPECT_FALSE(level()->isGameDone);
    WaitAppeared();
    EXPECT_FALSE(level()->isGameDone);
    EXPECT_TRUE(bat()->hintObj->activeSelf());
}

TEST_F(MatchWingsTest, TheTimeRunningOutTintsTheBatOnceAfterTheLossPanel) {
    MatchWings* b = Play();
    RecordSounds();
    lm()->SetTimeGame(1);
    ASSERT_TRUE(eng().StepUntil([this] { return level()->isOverTime; }, 3));
    const float out = Time::time();
    ASSERT_TRUE(eng().StepUntil(
        [b] {
            return b->wingLeft->GetComponentInChildren<SpriteRenderer>()->color() ==
                   b->colorComplete;
        },
        1));
    EXPECT_NEAR(Time::time() - out, 0.2f, 0.05f);
    ASSERT_TRUE(WaitPanel(ShownPanel::Loss, 3));
    Seconds(1);
    EXPECT_EQ(std::count(SoundsHeard().begin(), SoundsHeard().end(), "SFX_Wrong"), 1);
    // The wings stopped where the time ran out.
    float y = b->wingLeft->position().y;
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(b->wingLeft->position().y, y);
}

TEST_F(MatchWingsTest, ALevelWithoutItsStepStillFlapsAndCanBeWon) {
    ExpectError(::testing::HasSubstr("no step 0 in the level's step list"));
    MatchWings* b = Play(TypePos::Left, true);
    ASSERT_NE(b, nullptr);
    const float y = b->wingLeft->position().y;
    Seconds(0.2f);
    EXPECT_NE(b->wingLeft->position().y, y);
    TapAt(0);
    ASSERT_TRUE(WaitPanel(ShownPanel::Completion, 2));
}
