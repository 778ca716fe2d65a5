// The in-level menus and the step dots: countdown and level texts, the skip button's rule, the
// hide-interface toggle, the list menu's back button, and the dots for one and three steps.
#include "engine/sdk/ad_overlay.h"
#include "engine/storage/save_store.h"
#include "support/game_driver.h"

using namespace engine;

namespace {
// The ladder has three positions, counted from 0, and the tests choose a level with
// SetLevelPlaying before they start it. Several tests call a menu handler directly as well as
// tapping its button, because a tap is stopped by a button that is not interactable while a direct
// call gets past that and reaches the handler's own check.
class CoreMenus : public GameDriver {
  protected:
    void SetUp() override {
        GameDriver::SetUp();
        // The 3 beside Lv5 gives position 1 the three-dot look; position 0, with no number, shows
        // the single dot.
        BuildGame({{TypeMiniGame::Lv3}, {TypeMiniGame::Lv5, 3}, {TypeMiniGame::Lv7}});
    }
    ProcessLevel* dots() const { return hub()->processLevel.get(); }
    // Writes one character per dot in list order, 'o' for lit and '.' for dark, so a failure
    // prints the whole row. It reads activeSelf, which ignores whether a parent is hidden.
    std::string LitDots() const {
        std::string s;
        for (auto& d : dots()->dots)
            s += d->activeSelf() ? 'o' : '.';
        return s;
    }
};
}  // namespace

TEST_F(CoreMenus, StepDotsTakeTheLookOfTheLevelAndLightUpToTheStep) {
    PlayLadder();
    EXPECT_TRUE(dots()->oneStep->activeSelf());
    EXPECT_FALSE(dots()->threeStep->activeSelf());
    EXPECT_EQ(dots()->canvasGroup->alpha(), 0.0f);  // fading in
    Seconds(0.55f);
    EXPECT_EQ(dots()->canvasGroup->alpha(), 1.0f);
    SetLevelPlaying(1);
    PlayLadder();
    EXPECT_FALSE(dots()->oneStep->activeSelf());
    EXPECT_TRUE(dots()->threeStep->activeSelf());
    struct Case {
        int process;
        const char* lit;
    };
    // The process counts from 0, so 0 already lights the first dot and 2 lights the third. A
    // process of 5 runs past the last dot and must leave the row full, not fail.
    for (Case c : {Case{0, "o.."}, Case{1, "oo."}, Case{2, "ooo"}, Case{5, "ooo"}}) {
        hub()->SetProcessLevel(c.process);
        EXPECT_EQ(LitDots(), c.lit) << c.process;
    }
}

TEST_F(CoreMenus, BothMenusShowTheTimeAsTwoDigitMinutesAndSeconds) {
    PlayLadder();
    struct Case {
        float seconds;
        const char* text;
    };
    // 75 seconds split into 1 minute and 15 seconds, giving "01:15", and 9 gets a leading zero.
    // One SetTimeGame call must write both menus, whichever of them is on screen.
    for (Case c : {Case{30, "00:30"}, Case{75, "01:15"}, Case{9, "00:09"}, Case{600, "10:00"}}) {
        lm()->SetTimeGame(c.seconds);
        EXPECT_EQ(menu()->txtCountDown->text(), c.text);
        EXPECT_EQ(lm()->menuMiniGame->txtTimeGame->text(), c.text);
    }
    WaitAppeared();
    // The loop above left 600 seconds on the clock, so the time goes back to 30 before the
    // countdown runs.
    lm()->SetTimeGame(30);
    lm()->RunCountDown();
    // Just past the second tick, so that 30 - 2 = 28 is read clear of the moment when the text
    // changes.
    Seconds(2.05f);
    EXPECT_EQ(menu()->txtCountDown->text(), "00:28");
}

TEST_F(CoreMenus, SkipWorksOnlyOnceTheCurtainIsGoneAndMovesTheLadderOn) {
    StartAds();
    PlayLadder();
    Frames(2);
    auto* group = menu()->btnSkip->GetComponent<CanvasGroup>();
    EXPECT_FALSE(group->interactable());
    // A direct call gets past the disabled button, so the handler itself has to refuse while the
    // curtain is still there.
    menu()->OnClickedBtnSkip();
    Frames(2);
    EXPECT_FALSE(sdk::AdOverlay::FullscreenShowing());
    WaitAppeared();
    Frames(1);
    EXPECT_TRUE(group->interactable());
    TapOn(menu()->btnSkip.get());
    Frames(2);
    ASSERT_TRUE(sdk::AdOverlay::FullscreenShowing());
    CloseAds();
    // The ladder moves when the video closes, from position 0 to position 1, which is Lv5.
    EXPECT_EQ(LevelPlaying(), 1);
    ASSERT_NE(level(), nullptr);
    EXPECT_EQ(level()->typeMiniGame, TypeMiniGame::Lv5);
    // The early press under the curtain is not counted; the one that led to a finished video is.
    EXPECT_EQ(Events("click_skip"), 1);
}

TEST_F(CoreMenus, ASkipRewardArrivingAfterAWinDoesNotMoveTheLadderTwice) {
    StartAds();
    PlayLadder();
    WaitAppeared();
    Frames(1);
    menu()->OnClickedBtnSkip();
    Frames(2);
    ASSERT_TRUE(sdk::AdOverlay::FullscreenShowing());
    game()->GameWin(1.0f);  // the level was won under the video
    // GameWin moves the ladder at once, before its panel appears. The reward that comes with
    // CloseAds must therefore find the level decided and leave the position at 1, not push it to
    // 2.
    EXPECT_EQ(LevelPlaying(), 1);
    CloseAds();
    EXPECT_EQ(LevelPlaying(), 1);
    EXPECT_EQ(Events("click_skip"), 0);  // no skip happened
    // Longer than the 1.0 s given to GameWin, so the win panel is due by now.
    Seconds(1.1f);
    EXPECT_TRUE(Shown(complete()));
}

TEST_F(CoreMenus, OnceTheLevelHasAResultSkipIsOffAndPlaysNoVideo) {
    StartAds();
    // The button belongs to the menu and outlives the levels, so one pointer serves both rounds.
    auto* group = menu()->btnSkip->GetComponent<CanvasGroup>();
    struct Case {
        const char* result;
        bool win;
    };
    for (Case c : {Case{"win", true}, Case{"loss", false}}) {
        SCOPED_TRACE(c.result);
        // The win round leaves the ladder at 1, so each round starts again from 0.
        SetLevelPlaying(0);
        PlayLadder();
        WaitAppeared();
        Frames(1);
        ASSERT_TRUE(group->interactable());
        // This sets the done flag with no win or loss reported yet, which is the gap in which a
        // skip could still slip in before GameWin or GameLose runs.
        level()->SetIsGameDone(true);  // the deciding tap: the ending plays before the panel
        Frames(1);
        EXPECT_FALSE(group->interactable());
        TapOn(menu()->btnSkip.get());
        menu()->OnClickedBtnSkip();
        Frames(2);
        EXPECT_FALSE(sdk::AdOverlay::FullscreenShowing());
        if (c.win)
            game()->GameWin(1.0f);
        else
            game()->GameLose(1.0f);
        Seconds(1.1f);
        // The two panels have different types, and the cast to Component gives both branches a
        // common one.
        EXPECT_TRUE(Shown(c.win ? static_cast<Component*>(complete()) : lose()));
        EXPECT_EQ(LevelPlaying(), c.win ? 1 : 0);
        EXPECT_EQ(Events("click_skip"), 0);
        lm()->StopExitMiniGame();
    }
}

TEST_F(CoreMenus, TheSkipButtonHidesWhenAResultComes) {
    PlayLadder();
    WaitAppeared();
    EXPECT_TRUE(Shown(menu()->btnSkip.get()));
    game()->GameLose(1.0f);
    // Checked with no time passed: the button goes with the result itself and does not wait for
    // the panel's 1.0 s delay.
    EXPECT_FALSE(Shown(menu()->btnSkip.get()));
}

TEST_F(CoreMenus, HideInterfaceTogglesTheControlsAndTheIcon) {
    PlayLadder();
    WaitAppeared();
    TapOn(menu()->btnHideUI.get());
    EXPECT_TRUE(menu()->isHideUI);
    EXPECT_FALSE(menu()->containUI->activeSelf());
    EXPECT_EQ(menu()->iconBtnHideUI->sprite(), menu()->spriteOffHideUI);
    EXPECT_TRUE(Shown(menu()->btnHideUI.get()));  // the toggle itself stays
    TapOn(menu()->btnHideUI.get());
    EXPECT_TRUE(menu()->containUI->activeSelf());
    EXPECT_EQ(menu()->iconBtnHideUI->sprite(), menu()->spriteOnHideUI);
}

TEST_F(CoreMenus, TheListButtonNeedsTheListScreenAndDoesNotFreezeTheLevelWithoutIt) {
    PlayLadder();
    WaitAppeared();
    TapOn(menu()->btnMiniGame.get());
    // The pause must not be set here, since no list screen opens that could lift it again.
    EXPECT_FALSE(GlobalConfig::Ins()->isPauseGame);
    EXPECT_TRUE(Log::Contains("MenuGame: the mini-game list is not in the game yet"));
    EXPECT_EQ(Events("click_btn_minigame"), 1);  // the press counts all the same
}

TEST_F(CoreMenus, TheListMenuShowsForListPicksAndItsBackButtonGoesHome) {
    GlobalConfig* gc = GlobalConfig::Ins();
    // The state of a pick made on the home screen is set up by hand: home hidden, SUBMODE with
    // Lv7, and ATHOME as the starting place. The home icon and the return to the home screen
    // checked below go with ATHOME.
    home()->gameObject()->SetActive(false);
    gc->SetGamePlay(MODEGAME::SUBMODE, TypeMiniGame::Lv7);
    gc->TypeStart = TypeStart::ATHOME;
    lm()->PlayMiniGameSelect(TypeMiniGame::Lv7);
    MenuMiniGame* list = lm()->menuMiniGame.get();
    EXPECT_TRUE(Shown(list));
    EXPECT_FALSE(Shown(menu()));
    EXPECT_EQ(list->iconBtnBack->sprite(), list->home);
    EXPECT_EQ(list->txtTimeGame->text(), "00:30");
    EXPECT_EQ(menu()->txtLvl->text(), "Level 1");  // kept in step although hidden
    WaitAppeared();
    TapOn(list->btnBack.get());
    list->OnClickedBtnBack();  // a second press does nothing more
    Frames(1);
    EXPECT_TRUE(Shown(home()));
    EXPECT_FALSE(Shown(list));
    EXPECT_EQ(level(), nullptr);
    EXPECT_TRUE(gc->isOutingGame);  // until the next start
    TapOn(home()->btnPlay.get());
    Frames(2);
    EXPECT_FALSE(gc->isOutingGame);
}

TEST_F(CoreMenus, CameraButtonsShowForCameraLevelsAndWorkOnlyUntilTheResult) {
    PlayLadder();
    CameraController* cam = menu()->cameraController.get();
    EXPECT_FALSE(Shown(cam));  // shown 0.7 s after the menu opens
    Seconds(0.75f);
    ASSERT_TRUE(Shown(cam));
    EXPECT_FALSE(cam->CheckCameraOpenClick());
    EXPECT_TRUE(cam->Interactable());
    game()->GameWin(1.0f);
    EXPECT_FALSE(cam->Interactable());
    // Setting a level up again has to undo the lock that the win put on the camera buttons.
    lm()->InitLvlFollowIndex(true, false);
    EXPECT_TRUE(cam->Interactable());
    // A level without the camera background hides them.
    lm()->StopExitMiniGame();
    SetLevelPlaying(2);
    lm()->InitLvlFollowIndex(false, false);
    // The flag is cleared after the level exists and before SetUpUIGame runs, so that the menu is
    // laid out from the changed value.
    level()->isActiveCam = false;
    lm()->SetUpUIGame(false);
    // Waits past the 0.7 s delay; checked earlier, the buttons would be hidden in any case and the
    // test would prove nothing.
    Seconds(0.8f);
    EXPECT_FALSE(Shown(cam));
}

TEST_F(CoreMenus, SkippingAListPickResetsOnlyTheListMenusTimeAndMovesTheLadderOn) {
    PlayPick(TypeMiniGame::Lv7);
    WaitAppeared();
    // Puts 12 seconds in both menus, so that afterwards a text that was reset ("00:30") can be
    // told from one left alone ("00:12").
    lm()->SetTimeGame(12);
    ASSERT_EQ(menu()->txtCountDown->text(), "00:12");
    // Called directly, so no video is needed. The level text then reads 2 because it shows the
    // position, now 1, plus one.
    lm()->SkipMiniGame();
    EXPECT_EQ(lm()->menuMiniGame->txtTimeGame->text(), "00:30");
    EXPECT_EQ(menu()->txtCountDown->text(), "00:12");  // the hidden core menu keeps its time
    EXPECT_EQ(menu()->txtLvl->text(), "Level 2");
    EXPECT_EQ(LevelPlaying(), 1);
    EXPECT_EQ(lm()->TimeGame(), 30);
}
