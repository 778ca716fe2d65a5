// The bridge of planks played headless: bridges laid well, a little off, with a hole and all at
// one end, the cake rolling (or falling) by the physics, taps after the push, a tap during the
// curtain, and the countdown ending before the cake's wait.
#include "minigames/own_sweep/build_bright.h"
#include "engine/tween/game_tween.h"
#include "minigames/own_sweep/own_sweep_templates.h"
#include "minigames/tap_timing/sweep_driver.h"

using namespace engine;

namespace {
class BridgeTest : public SweepDriver {
  protected:
    BuildBright* Play() {
        BuildWith({BuildBrightTemplate()});
        PlayLadder(0);
        WaitAppeared();
        return bridge();
    }
    BuildBright* bridge() const { return GameAs<BuildBright>(); }
    // Freezes the plank in play with its centre at x.
    void StopAt(float x) {
        Transform* b = bridge()->blockBright[size_t(bridge()->brightCurr)].get();
        GameTween::Kill(b);
        b->SetPosition({x, b->position().y, 0});
        PressPlayArea();
        Frames(1);
    }
    Vec3 CakeAt() const { return bridge()->cake->transform()->position(); }
};
}  // namespace

TEST_F(BridgeTest, TheCakeRollsToTheEaterOnlyOverAWholeBridge) {
    struct Case {
        const char* what;
        float xs[3];
        bool wins;
    };
    const Case cases[] = {{"laid on the slots", {-0.95f, 0, 0.95f}, true},
                          {"laid in another order", {0.95f, -0.95f, 0}, true},
                          {"the middle a little off", {-0.95f, 0.15f, 0.95f}, true},
                          {"a hole in the middle", {-0.95f, 0.8f, 0.95f}, false},
                          {"all at the left end", {-0.95f, -0.95f, -0.95f}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BuildBright* g = Play();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(g->brightCurr, i);
            EXPECT_FALSE(g->isAddForced);
            StopAt(c.xs[i]);
        }
        EXPECT_TRUE(g->isAddForced);
        const float push = Time::time();
        // The planks stay where they were stopped.
        Seconds(0.5f);
        for (int i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(g->blockBright[size_t(i)]->position().x, c.xs[i]);
        ASSERT_TRUE(eng().StepUntil([this] { return ResultShown(); }, 8));
        EXPECT_EQ(Shown(complete()), c.wins);
        EXPECT_EQ(Shown(lose()), !c.wins);
        if (c.wins) {
            EXPECT_FALSE(g->cake->gameObject()->activeSelf());
            EXPECT_EQ(g->human->sprite(), g->humanEat);
            // Rolled across in well under the wait, then the panel 1 s after the bite.
            EXPECT_LT(Time::time() - push, 3.5f);
            // The cake's wait runs out after the win and changes nothing.
            Seconds(push + BuildBright::kWaitForCake + 1.5f - Time::time());
            EXPECT_TRUE(Shown(complete()));
            EXPECT_FALSE(Shown(lose()));
        } else {
            EXPECT_LT(CakeAt().y, -1.5f);  // down in the chasm
            EXPECT_NEAR(Time::time() - push, BuildBright::kWaitForCake + 1, 0.12f);
            EXPECT_NE(g->human->sprite(), g->humanEat);
        }
    }
}

TEST_F(BridgeTest, TheCakeIsPushedOnceHoweverOftenTheLastPlankIsTapped) {
    BuildBright* g = Play();
    for (float x : {-0.95f, 0.0f})
        StopAt(x);
    StopAt(0.95f);
    Frames(3);
    const float v = g->cake->velocity().x;
    EXPECT_GT(v, 1);
    for (int i = 0; i < 3; ++i) {
        PressPlayArea();
        Frames(1);
    }
    EXPECT_LE(g->cake->velocity().x, v + 0.01f);
    EXPECT_EQ(g->brightCurr, 2);
    ASSERT_TRUE(WaitPanel(ShownPanel::Completion, 4));
}

TEST_F(BridgeTest, TheTapHintGoesOnceTheLastPlankIsLaid) {
    Play();
    GameObject* hint = level()->transform()->Find("Hint")->gameObject();
    for (float x : {-0.95f, 0.0f}) {
        StopAt(x);
        EXPECT_TRUE(hint->activeInHierarchy()) << "more planks to lay";
    }
    StopAt(0.95f);
    EXPECT_FALSE(hint->activeInHierarchy()) << "nothing left to tap";
}

TEST_F(BridgeTest, ATapDuringTheCurtainAlreadyBringsTheNextPlank) {
    BuildWith({BuildBrightTemplate()});
    PlayLadder(0);
    Frames(2);
    ASSERT_FALSE(level()->isGameAppeared);
    Press(kPlayPoint);
    Frames(1);
    EXPECT_EQ(bridge()->brightCurr, 1);
    EXPECT_TRUE(bridge()->blockBright[1]->gameObject()->activeSelf());
}

TEST_F(BridgeTest, WhenTheCountdownEndsFirstItsLossIsTheOnlyOne) {
    BuildBright* g = Play();
    for (float x : {-0.95f, 0.8f, 0.95f})
        StopAt(x);
    lm()->SetTimeGame(1);
    const float push = Time::time();
    ASSERT_TRUE(WaitPanel(ShownPanel::Loss, 3));
    EXPECT_LT(Time::time() - push, 3);
    EXPECT_TRUE(level()->isOverTime);
    // The cake's own wait ends with the level already done: nothing more happens.
    Seconds(BuildBright::kWaitForCake + 1.5f);
    EXPECT_TRUE(Shown(lose()));
    EXPECT_FALSE(Shown(complete()));
    (void)g;
}
