// The three-step coin drop played headless: the core road through the step panel, the list road
// that advances in place, keep-going on the failed step, and a time-out while a coin falls.
#include "minigames/tap_timing/give_coin_on_hole.h"
#include "core/game_lose.h"
#include "core/game_win.h"
#include "core/process_level.h"
#include "engine/storage/save_store.h"
#include "engine/tween/game_tween.h"
#include "engine/ui/rect_transform.h"
#include "minigames/tap_timing/tap_timing_templates.h"
#include "sweep_driver.h"

using namespace engine;
using testing_support::ExpectError;

namespace {
// The drop takes the template's 0.6 s; a few frames more for the hand-over.
constexpr float kDrop = 0.75f;

// Plays the three steps in either mode. The core mode stops at a panel between steps, while the
// list mode goes on inside the same level instance, so most checks here are about what is carried
// over or reset between steps.
class CoinDrop : public SweepDriver {
  protected:
    void SetUp() override {
        SweepDriver::SetUp();
        BuildWith({GiveCoinOnHoleTemplate()});
    }
    // The core mode is entered through the ladder and the others through a direct pick; this
    // decides what follows a landed coin and what the loss panel's button does.
    void PlayIn(MODEGAME mode) {
        if (mode == MODEGAME::COREMODE)
            PlayLadder(TypeMiniGame::Lv9);
        else
            PlayPick(TypeMiniGame::Lv9, mode);
        WaitAppeared();
        ASSERT_NE(coin(), nullptr);
    }
    // The loss panel's paid button after a rewarded video that pays.
    void KeepGoing() {
        // Needs StartAds to have been called before the level was opened. The frames let the video
        // come up before it is closed, and the last wait covers the reward and the panel going
        // away.
        lose()->OnClickedBtnKeepGoing();
        Frames(2);
        CloseAds();
        Seconds(0.8f);
    }
    GiveCoinOnHole* coin() const { return GameAs<GiveCoinOnHole>(); }
    int Step() const { return lm()->typeDifficultyCur; }
    bool StepPanelShown() const { return PanelUp() == ShownPanel::Step; }
    int LitDots() const {
        int n = 0;
        for (auto& d : hub()->processLevel->dots)
            if (d && d->activeSelf()) ++n;
        return n;
    }
    // Waits until taps are read, puts the coin `d` from the marked slot and taps.
    void DropAt(float d) {
        // isGameDone doubles as the gate for taps and stays set for a while after an in-place
        // advance. Tapping without this wait would be ignored and the test would stall on the same
        // step.
        ASSERT_TRUE(eng().StepUntil([this] { return !level()->isGameDone; }, 1.0f));
        PlaceAt(d);
        PressPlayArea();
    }
    void Hit() { DropAt(0); }
    // Three radii away is a clear miss whatever radius the template sets.
    void Miss() { DropAt(coin()->distanceMatch * 3); }
    // The hint and the aim of the current step sit over the slot of `hints[index]`.
    void ExpectAimAt(int index) {
        float x = coin()->hints[size_t(index)]->position().x;
        EXPECT_NEAR(coin()->hintObj->transform()->position().x, x, 1e-4f);
        EXPECT_NEAR(coin()->posTargetCheck->position().x, x, 1e-4f);
        EXPECT_TRUE(coin()->hintObj->activeSelf());
    }
};
}  // namespace

TEST_F(CoinDrop, TheCoreRoadLeadsThroughTheStepPanelToTheCompletionPanel) {
    PlayIn(MODEGAME::COREMODE);
    GiveCoinOnHole* g = coin();
    struct Case {
        int hintIndex;
        Transform* coin;
    };
    // The slots are not visited from left to right in the list: steps 0, 1 and 2 aim at hints 0, 2
    // and 1, while the coins go in their own order.
    const Case steps[] = {{0, g->coin.get()}, {2, g->coin1.get()}, {1, g->coin2.get()}};
    for (int s = 0; s < 3; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(Step(), s);
        EXPECT_EQ(LitDots(), s + 1);
        ExpectAimAt(steps[s].hintIndex);
        EXPECT_EQ(g->coinCurrSet.get(), steps[s].coin);
        Hit();
        // waitNextStep is set for the length of the fall and cleared on landing, so it also tells
        // whether a tap was accepted.
        EXPECT_TRUE(g->waitNextStep);
        Seconds(kDrop);
        EXPECT_FALSE(g->waitNextStep);
        // The landed coin stays in its slot.
        EXPECT_NEAR(steps[s].coin->position().x, g->hints[size_t(steps[s].hintIndex)]->position().x,
                    1e-4f);
        // Only the first two landings bring the step panel. After the third the completion panel
        // follows about a second later, which is why it is checked both before and after the wait.
        if (s < 2) {
            ASSERT_TRUE(StepPanelShown());
            EXPECT_FALSE(Shown(complete()));
            TapOn(step()->btnNext.get());
            Frames(2);
            EXPECT_FALSE(StepPanelShown());
        }
    }
    EXPECT_FALSE(Shown(complete()));
    Seconds(1.1f);
    EXPECT_TRUE(Shown(complete()));
    // The three steps together leave the saved level at 1, not one further for each coin.
    EXPECT_EQ(SaveStore::Load<int>(LevelManager::kLevelPlayingKey, 0), 1);
}

TEST_F(CoinDrop, AfterTheStepPanelsNextTapsCountAtOnce) {
    PlayIn(MODEGAME::COREMODE);
    Hit();
    Seconds(kDrop);
    TapOn(step()->btnNext.get());
    // A single frame is enough here, unlike the half second of ignored taps after an in-place
    // advance.
    Frames(1);
    EXPECT_FALSE(level()->isGameDone);
    PlaceAt(0);
    PressPlayArea();
    EXPECT_TRUE(coin()->waitNextStep);
}

TEST_F(CoinDrop, AMissInTheCoreModeShowsTheLossPanelWhoseSkipLevelLeavesTheLevel) {
    ExpectError(MoveLoop::kLoseLog);

    StartAds();
    PlayIn(MODEGAME::COREMODE);
    Hit();
    Seconds(kDrop);
    TapOn(step()->btnNext.get());
    Frames(2);
    CloseAds();  // Next leaves the panel behind an interstitial
    Frames(2);
    Miss();
    EXPECT_TRUE(level()->isGameDone);
    float start = Time::time();
    ASSERT_TRUE(eng().StepUntil([this] { return Shown(lose()); }, 4));
    // The coin falls for 0.6 s even on a miss, and the loss panel follows 1.3 s after that, 1.9 s
    // in all.
    EXPECT_NEAR(Time::time() - start, 0.6f + 1.3f, 0.12f);
    EXPECT_EQ(lose()->btnKeepGoing->GetComponentInChildren<ui::Text>()->text(),
              GameLose::kSkipLevel);
    EXPECT_EQ(Step(), 1);
    // The reference goes empty when the level instance is destroyed, which is how the test sees
    // that skipping really left it.
    Ref<LevelController> lost(level());
    KeepGoing();
    EXPECT_FALSE(Shown(lose()));
    EXPECT_FALSE(lost);
    EXPECT_EQ(LevelPlaying(), 1);
    EXPECT_EQ(Step(), 0);
}

TEST_F(CoinDrop, TheListRoadPlaysTheThreeCoinsInPlaceWithAFullCountdownEachStep) {
    PlayIn(MODEGAME::SUBMODE);
    GiveCoinOnHole* g = coin();
    // Kept to show at the end that all three steps ran in one and the same instance.
    Ref<LevelController> instance(level());
    for (int s = 0; s < 3; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(Step(), s);
        EXPECT_EQ(LitDots(), s + 1);
        if (s > 0) {
            // Up to a second may have gone since the advance, hence the wide tolerance. Without a
            // refill, the 2 s spent before the previous drop would be missing too and the check
            // would fail.
            EXPECT_NEAR(lm()->timeGame, level()->timePlay, 1.01f);
        }
        Seconds(2);  // some of the countdown is spent before each drop
        Hit();
        Seconds(kDrop);
        EXPECT_FALSE(StepPanelShown());
        EXPECT_FALSE(Shown(lose()));
    }
    EXPECT_EQ(level(), instance.get());
    EXPECT_TRUE(g->isWin);
    EXPECT_FALSE(Shown(complete()));
    Seconds(1.1f);
    EXPECT_TRUE(Shown(complete()));
}

TEST_F(CoinDrop, AfterAnInPlaceAdvanceTapsInTheFirstHalfSecondAreIgnored) {
    PlayIn(MODEGAME::SUBMODE);
    Hit();
    Seconds(kDrop - 0.1f);
    // Waits for the advance itself, so the half second is measured from there: the tap 0.3 s later
    // is ignored and the one after 0.6 s is read.
    ASSERT_TRUE(eng().StepUntil([this] { return Step() == 1; }, 0.5f));
    Seconds(0.3f);
    PlaceAt(0);
    PressPlayArea();
    EXPECT_FALSE(coin()->waitNextStep);
    Seconds(0.3f);
    PlaceAt(0);
    PressPlayArea();
    EXPECT_TRUE(coin()->waitNextStep);
}

TEST_F(CoinDrop, KeepGoingReplaysTheFailedStepUntintedWithAFullCountdown) {
    ExpectError(MoveLoop::kLoseLog);

    StartAds();
    PlayIn(MODEGAME::SUBMODE);
    Hit();
    Seconds(kDrop);
    Miss();
    ASSERT_TRUE(eng().StepUntil([this] { return Shown(lose()); }, 4));
    Seconds(0.3f);
    // On a loss colorComplete is the tint that is applied; it is checked here so that the white
    // seen after keep-going proves a reset.
    EXPECT_EQ(coin()->objChangeColor[0]->color(), coin()->colorComplete);
    Ref<LevelController> instance(level());
    KeepGoing();
    EXPECT_FALSE(Shown(lose()));
    EXPECT_EQ(level(), instance.get());
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(coin()->coinCurrSet.get(), coin()->coin1.get());
    // The coin that missed is hidden again and is once more the current one, so the step starts as
    // it did the first time.
    EXPECT_FALSE(coin()->coin1->gameObject()->activeSelf());
    // The failed step is number 1, whose slot is hint 2.
    ExpectAimAt(2);
    EXPECT_EQ(coin()->objChangeColor[0]->color(), Color::White());
    EXPECT_NEAR(lm()->timeGame, level()->timePlay, 1e-3f);
    // Taps count at once, and the replayed step can be won.
    PlaceAt(0);
    PressPlayArea();
    EXPECT_TRUE(coin()->waitNextStep);
    Seconds(kDrop);
    EXPECT_EQ(Step(), 2);
}

TEST_F(CoinDrop, ATimeOutWhileTheCoinFallsLosesAndKeepGoingStillReadsTaps) {
    StartAds();
    PlayIn(MODEGAME::SUBMODE);
    // Leaves so little time that the countdown ends while the coin is still in the air.
    lm()->SetTimeGame(1);
    Hit();
    ASSERT_TRUE(coin()->waitNextStep);
    ASSERT_TRUE(eng().StepUntil([this] { return level()->isOverTime; }, 2));
    ASSERT_TRUE(eng().StepUntil([this] { return Shown(lose()); }, 3));
    // The aim was good, but the coin had not landed when the time ran out, so the step does not
    // count as won.
    EXPECT_EQ(Step(), 0);
    KeepGoing();
    // The fall that was cut short must not leave the flag set. Checking it before the tap also
    // means that the later true can only come from the new drop.
    EXPECT_FALSE(coin()->waitNextStep);
    PlaceAt(0);
    PressPlayArea();
    EXPECT_TRUE(coin()->waitNextStep);
    Seconds(kDrop);
    EXPECT_EQ(Step(), 1);
}

TEST_F(CoinDrop, AShortStepListEndsOnItsLastStep) {
    PlayIn(MODEGAME::SUBMODE);
    // As a template with two steps would have it.
    level()->difficultyLevel.resize(2);
    // The number of steps is held in two places, the level's list and the manager's maximum, so
    // both are cut to two.
    lm()->difficultyCurMax = 2;
    Hit();
    Seconds(kDrop);
    ASSERT_EQ(Step(), 1);
    Hit();
    Seconds(kDrop);
    // The second hit must neither move on to a third step nor open another one; the step stays at
    // 1 and the win follows.
    EXPECT_EQ(Step(), 1);
    Seconds(1.1f);
    EXPECT_TRUE(Shown(complete()));
}
