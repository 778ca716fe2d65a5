// The mini-games' input gate and its order of tests.
#include "engine/tween/game_tween.h"
#include "support/game_driver.h"

using namespace engine;

namespace {
// Each test starts from an open gate: a ladder level is running and has had 0.6 seconds to appear.
// If it has not, the fatal assertion in SetUp keeps the test body from running.
class CoreInputGate : public GameDriver {
  protected:
    void SetUp() override {
        GameDriver::SetUp();
        BuildGame({{TypeMiniGame::Lv1}});
        PlayLadder();
        Seconds(0.6f);
        ASSERT_TRUE(level()->isGameAppeared);
    }
};
}  // namespace

// Closes the gate by one condition at a time. The global flags are tried on both versions of the
// gate, the level's own flags on GameNotReady alone.
TEST_F(CoreInputGate, EachClosedConditionShutsTheGate) {
    struct Case {
        const char* name;
        std::function<void(GameDriver&)> set;
    };
    // The first row changes nothing and is the control: both gates must report ready there.
    std::vector<Case> cases = {
        {"open", [](GameDriver&) {}},
        {"leaving", [](GameDriver&) { GlobalConfig::Ins()->isOutingGame = true; }},
        {"paused", [](GameDriver&) { GlobalConfig::Ins()->isPauseGame = true; }},
        {"settings", [](GameDriver&) { GlobalConfig::Ins()->isOpenSetting = true; }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(*this);
        // The expectation hangs on the row's name, so renaming the "open" row would turn it round.
        bool expected = std::string(c.name) != "open";
        EXPECT_EQ(game()->GameNotReady(), expected);
        EXPECT_EQ(game()->GameNotReadyNotOverLayUI(), expected);
        // All three are cleared after each row, so no row passes because of the flag set before
        // it.
        GlobalConfig::Ins()->isOutingGame = GlobalConfig::Ins()->isPauseGame =
            GlobalConfig::Ins()->isOpenSetting = false;
    }
    level()->isGameDone = true;
    EXPECT_TRUE(game()->GameNotReady());
    // Each level flag is put back before the next one is changed, for the same reason.
    level()->isGameDone = false;
    level()->isGameAppeared = false;
    EXPECT_TRUE(game()->GameNotReady());
    level()->isGameAppeared = true;
    level()->isGameRun = false;
    EXPECT_TRUE(game()->GameNotReady());
}

TEST_F(CoreInputGate, LeavingKillsTheControllersOwnTweensOnly) {
    Tween own = TweenMoveX(game()->transform(), 5, 2);
    auto* other = GameObject::Create("Other");
    Tween theirs = TweenMoveX(other->transform(), 5, 2);
    GlobalConfig::Ins()->isOutingGame = true;
    // This call is the action as well as a check: the gate kills the tweens while it answers. No
    // frame has run, so the first tween cannot have ended by itself.
    EXPECT_TRUE(game()->GameNotReady());
    EXPECT_FALSE(own.IsActive());
    EXPECT_TRUE(theirs.IsActive());
}

// The first call to the gate ends the level and calls the game back; the second still finds the
// gate shut but must not repeat the callback. The colour change is checked as a pending call and
// not waited for.
TEST_F(CoreInputGate, OverTimeMarkedByTheGameIsHandledOnceThenTints) {
    int calls = 0;
    game()->ActionGameOverTime([&] { ++calls; });
    auto* tinted = GameObject::Create("Tinted", level()->transform());
    (void)tinted;
    level()->isOverTime = true;
    EXPECT_TRUE(game()->GameNotReady());
    EXPECT_TRUE(game()->GameNotReady());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(level()->isGameDone);
    EXPECT_TRUE(game()->IsInvoking(IGamePrepare::kDelayChangeColor));
}

// Running is awaited first and appearing second, so setting only the later flag must not release
// the callback.
TEST_F(CoreInputGate, WaitGameRunCallsOnceAfterBothFlags) {
    int called = 0;
    level()->isGameRun = false;
    level()->isGameAppeared = false;
    game()->StartCoroutine(game()->IWaitGameRun([&] { ++called; }));
    Frames(3);
    level()->isGameAppeared = true;  // the wrong order: still waits for running first
    Frames(3);
    EXPECT_EQ(called, 0);
    level()->isGameRun = true;
    // Several frames and not one, so a callback that fired again would push the count past 1.
    Frames(3);
    EXPECT_EQ(called, 1);
}

// The counterpart of the handled-once test: the same mark, seen through the other gate, schedules
// the tint but leaves the level and the callback alone.
TEST_F(CoreInputGate, OverTimeSeenByTheGateWithoutTheInterfaceTestOnlyTints) {
    int calls = 0;
    game()->ActionGameOverTime([&] { ++calls; });
    level()->isOverTime = true;
    EXPECT_TRUE(game()->GameNotReadyNotOverLayUI());
    EXPECT_TRUE(game()->GameNotReadyNotOverLayUI());
    EXPECT_FALSE(level()->isGameDone);  // the level is not ended by this gate
    EXPECT_EQ(calls, 0);                // nor is the game called back
    EXPECT_TRUE(game()->isCallOverTime);
    EXPECT_TRUE(game()->IsInvoking(IGamePrepare::kDelayChangeColor));
}
