// The loss panel: try again, skip the level or keep going for a video (by mode), home, and the
// reward that must neither be lost nor paid twice.
#include "engine/sdk/ad_overlay.h"
#include "engine/sdk/mediation.h"
#include "engine/sdk/settings.h"
#include "support/game_driver.h"

using namespace engine;

namespace {
// The ladder and the list hold the same three games, so each can be lost in either mode. Lv9 is
// built with three steps, which matters for keep-going: only there does a level's own action come
// into play.
class CoreLossPanel : public GameDriver {
  protected:
    void SetUp() override {
        GameDriver::SetUp();
        BuildGame({{TypeMiniGame::Lv3}, {TypeMiniGame::Lv5}, {TypeMiniGame::Lv9, 3}});
        SetNormalList({TypeMiniGame::Lv3, TypeMiniGame::Lv5, TypeMiniGame::Lv9});
    }
    // Plays `type` in `mode` (the core ladder for COREMODE) and loses it.
    void LoseIn(MODEGAME mode, TypeMiniGame type = TypeMiniGame::Lv3) {
        GlobalConfig* gc = GlobalConfig::Ins();
        if (mode == MODEGAME::COREMODE) {
            PlayLadder();
        } else {
            // This road does not go through a button on the home screen, so home is switched off
            // by hand.
            home()->gameObject()->SetActive(false);
            gc->SetGamePlay(mode, type);
            // The starting place decides where Try again leads: a pick begun at home goes back
            // there.
            gc->TypeStart = TypeStart::ATHOME;
            lm()->PlayMiniGameSelect(type);
        }
        WaitAppeared();
        game()->GameLose(1.0f);
        // Just past the one-second delay given to the loss.
        Seconds(1.1f);
        ASSERT_TRUE(Shown(lose()));
    }
    std::string RewardedUnit() const { return sdk::Settings::Ids().mediationRewardedUnit; }
};
}  // namespace

TEST_F(CoreLossPanel, OpeningPausesTheLevelAndLabelsThePaidButtonByMode) {
    struct Case {
        MODEGAME mode;
        const char* label;
    };
    // The core mode comes twice, so the label must also change back after "Keep Going" and not
    // merely be set once.
    for (Case c : {Case{MODEGAME::COREMODE, "Skip Level"}, Case{MODEGAME::SUBMODE, "Keep Going"},
                   Case{MODEGAME::COREMODE, "Skip Level"}}) {
        SCOPED_TRACE(c.label);
        LoseIn(c.mode);
        EXPECT_EQ(lose()->txtConfig->text(), c.label);
        EXPECT_TRUE(GlobalConfig::Ins()->isPauseGame);
        EXPECT_TRUE(lose()->btnKeepGoing->interactable());
        float t = lm()->TimeGame();
        Seconds(2.0f);
        EXPECT_EQ(lm()->TimeGame(), t);  // the countdown stands still
        // Switching the panel off is enough to lift the pause, whichever way it is closed; no
        // button has to be pressed.
        lose()->gameObject()->SetActive(false);
        EXPECT_FALSE(GlobalConfig::Ins()->isPauseGame);
    }
}

TEST_F(CoreLossPanel, TryAgainReplaysTheCoreLevelAndLeavesListPicksToWhereTheyStarted) {
    // Core: the same ladder level again, the counter untouched.
    LoseIn(MODEGAME::COREMODE);
    // The handle turns false once its object is destroyed, which tells a fresh instance from the
    // old one even though both are Lv3.
    Ref<LevelController> lost(level());
    TapOn(lose()->btnRetry.get());
    EXPECT_EQ(Events("Click_no_thanks"), 1);
    EXPECT_EQ(lose()->anim->currentState(), "Outro_Lose");
    // The closing animation is bracketed: the panel is still up after 0.6 seconds and gone after
    // 0.8.
    Seconds(0.6f);
    EXPECT_TRUE(Shown(lose()));  // still closing
    Seconds(0.2f);
    EXPECT_FALSE(Shown(lose()));
    ASSERT_NE(level(), nullptr);
    EXPECT_FALSE(lost);
    EXPECT_EQ(level()->typeMiniGame, TypeMiniGame::Lv3);
    EXPECT_EQ(LevelPlaying(), 0);
    // A list pick made at home goes back home instead.
    LoseIn(MODEGAME::SUBMODE, TypeMiniGame::Lv5);
    TapOn(lose()->btnRetry.get());
    Seconds(0.8f);
    Frames(2);
    EXPECT_TRUE(Shown(home()));
    EXPECT_EQ(level(), nullptr);
}

TEST_F(CoreLossPanel, SkipLevelForAVideoAdvancesTheLadderOnceEvenWhenPressedTwice) {
    StartAds();
    LoseIn(MODEGAME::COREMODE);
    TapOn(lose()->btnKeepGoing.get());
    Frames(2);
    ASSERT_TRUE(sdk::AdOverlay::FullscreenShowing());
    // The handler is called directly because the fullscreen ad lies over the button. The press
    // must not earn a second reward.
    lose()->OnClickedBtnKeepGoing();  // a second press under the video
    CloseAds();
    Seconds(0.8f);
    EXPECT_FALSE(Shown(lose()));
    // One skip takes the counter from 0 to 1; paying twice would give 2 and pass over Lv5.
    EXPECT_EQ(LevelPlaying(), 1);
    ASSERT_NE(level(), nullptr);
    EXPECT_EQ(level()->typeMiniGame, TypeMiniGame::Lv5);
    EXPECT_EQ(Events("click_skip"), 1);
}

TEST_F(CoreLossPanel, AVideoWithoutItsRewardLeavesThePanelOpenAndUsable) {
    StartAds();
    // Scripts the video to end without granting its reward.
    sdk::MediationScript::SetReward(RewardedUnit(), false);
    LoseIn(MODEGAME::COREMODE);
    TapOn(lose()->btnKeepGoing.get());
    Frames(2);
    CloseAds();
    Seconds(1.0f);
    EXPECT_TRUE(Shown(lose()));
    // Whatever holds off a second press during the video must let go when no reward comes, or the
    // player would be stuck with a dead button.
    EXPECT_TRUE(lose()->btnKeepGoing->interactable());
    EXPECT_EQ(LevelPlaying(), 0);
    // The player may try again at once.
    sdk::MediationScript::SetReward(RewardedUnit(), true);
    lose()->OnClickedBtnKeepGoing();
    Frames(2);
    CloseAds();
    Seconds(0.8f);
    EXPECT_EQ(LevelPlaying(), 1);
}

TEST_F(CoreLossPanel, KeepGoingInTheListRestartsThePickOrHandsItToTheLevel) {
    StartAds();
    struct Case {
        const char* what;
        TypeMiniGame type;
        bool registers;  // the level registers its own keep-going
        bool restarts;   // a fresh instance of the same mini-game
    };
    // A one-step game restarts. A three-step game with its own action carries on in the same
    // instance, and without one it restarts as well.
    for (Case c : {Case{"one step", TypeMiniGame::Lv5, false, true},
                   Case{"three steps, own action", TypeMiniGame::Lv9, true, false},
                   Case{"three steps, no action", TypeMiniGame::Lv9, false, true}}) {
        SCOPED_TRACE(c.what);
        LoseIn(MODEGAME::SUBMODE, c.type);
        Ref<LevelController> lost(level());
        int special = 0;
        // Set after the loss, because starting a level clears this callback.
        lose()->callBackSkipLevelSpecial =
            c.registers ? std::function<void()>([&] { ++special; }) : nullptr;
        int before = Events("click_keep_going");
        lose()->OnClickedBtnKeepGoing();
        Frames(2);
        CloseAds();
        Seconds(0.8f);
        EXPECT_FALSE(Shown(lose()));
        EXPECT_EQ(Events("click_keep_going"), before + 1);
        EXPECT_EQ(special, c.registers ? 1 : 0);
        // The old level survives exactly when it handled the reward itself.
        EXPECT_EQ(bool(lost), !c.restarts);
        ASSERT_NE(level(), nullptr);
        EXPECT_EQ(level()->typeMiniGame, c.type);
        // Keep going in the list must leave the core ladder's counter alone.
        EXPECT_EQ(LevelPlaying(), 0);
        // Once the reward is spent the button stays disabled; opening the panel for the next loss
        // enables it again.
        EXPECT_FALSE(lose()->btnKeepGoing->interactable());
        lm()->StopExitMiniGame();
    }
}

TEST_F(CoreLossPanel, AKeepGoingActionOfALevelThatIsGoneNeverRunsInTheNextOne) {
    StartAds();
    LoseIn(MODEGAME::SUBMODE, TypeMiniGame::Lv9);
    int stale = 0;
    lose()->callBackSkipLevelSpecial = [&] { ++stale; };
    // The menu's skip action can outlive its level in the same way, so both feed one counter,
    // which must stay at zero.
    menu()->SetCallBackSkip([&] { ++stale; });
    // Replaced by a fresh pick of the same three-step game, which registers nothing.
    lose()->gameObject()->SetActive(false);
    lm()->PlayMiniGameSelect(TypeMiniGame::Lv9);
    // Both actions are gone as soon as the new pick is started, before a frame has run.
    EXPECT_FALSE(lose()->callBackSkipLevelSpecial);
    EXPECT_FALSE(menu()->skipCallBack);
    WaitAppeared();
    Ref<LevelController> second(level());
    game()->GameLose(1.0f);
    Seconds(1.1f);
    ASSERT_TRUE(Shown(lose()));
    lose()->OnClickedBtnKeepGoing();
    Frames(2);
    CloseAds();
    Seconds(0.8f);
    EXPECT_EQ(stale, 0);
    // With no action registered the reward falls back to a restart, so the second instance is
    // destroyed and a third takes its place.
    EXPECT_FALSE(second);  // restarted instead
    ASSERT_NE(level(), nullptr);
    EXPECT_EQ(level()->typeMiniGame, TypeMiniGame::Lv9);
}

TEST_F(CoreLossPanel, HomeShowsTheHomeScreenAndTearsTheLevelDown) {
    LoseIn(MODEGAME::COREMODE);
    TapOn(lose()->btnHome.get());
    // One frame is enough here: unlike Try again, Home does not wait for the closing animation.
    Frames(1);
    EXPECT_TRUE(Shown(home()));
    EXPECT_FALSE(Shown(lose()));
    EXPECT_EQ(level(), nullptr);
    EXPECT_FALSE(GlobalConfig::Ins()->isPauseGame);
    EXPECT_EQ(GlobalConfig::Ins()->modeGame, MODEGAME::COREMODE);
}

TEST_F(CoreLossPanel, SettingsOpensNothingYetAndSaysSo) {
    LoseIn(MODEGAME::COREMODE);
    TapOn(lose()->btnSetting.get());
    // The panel looks the same after the tap, so the log line is what shows that the press
    // arrived.
    EXPECT_TRUE(Log::Contains("GameLose: the settings popup is not in the game yet"));
    EXPECT_TRUE(Shown(lose()));
}
