// The road of one core level: from Play through the countdown to a result and the next level.
#include "app/sound_controller.h"
#include "engine/render/screenshot.h"
#include "engine/storage/save_store.h"
#include "support/game_driver.h"

using namespace engine;

namespace {
// The rows of a 270 x 480 capture between the menus: the level's title and ground.
std::vector<uint8_t> LevelRows(const Image& img) {
    // Four bytes a pixel make a row of 270 pixels 1080 bytes. The slice runs from row 90 up to,
    // but not including, row 380, which is 290 rows.
    const size_t row = size_t(img.width) * 4;
    return {img.rgba.begin() + 90 * row, img.rgba.begin() + 380 * row};
}

// The ladder starts with Lv3 at counter 0 and Lv5 at counter 1, which is why the tests expect Lv5
// after one win. Lv7 stands in the second group, outside the easy list.
class CoreLevelRoad : public GameDriver {
  protected:
    void SetUp() override {
        GameDriver::SetUp();
        BuildGame({{TypeMiniGame::Lv3}, {TypeMiniGame::Lv5}}, {{TypeMiniGame::Lv7}});
    }
};
}  // namespace

TEST_F(CoreLevelRoad, PlayCreatesTheLadderLevelAtTheSavedCounterBehindTheCurtain) {
    // The counter starts at zero: 1 selects the second entry, Lv5, and the menu shows it as "Level
    // 2".
    SetLevelPlaying(1);
    PlayLadder();
    ASSERT_NE(level(), nullptr);
    EXPECT_EQ(level()->typeMiniGame, TypeMiniGame::Lv5);
    EXPECT_TRUE(level()->isGameRun);
    EXPECT_FALSE(level()->isGameAppeared);
    EXPECT_TRUE(Log::Contains("Level_4"));
    EXPECT_EQ(lm()->menuGame->txtLvl->text(), "Level 2");
    EXPECT_EQ(lm()->menuGame->txtCountDown->text(), "00:30");
    Frames(1);
    EXPECT_TRUE(game()->GameNotReady());  // the curtain is still up
    Seconds(0.55f);
    EXPECT_TRUE(level()->isGameAppeared);
    EXPECT_FALSE(game()->GameNotReady());
}

TEST_F(CoreLevelRoad, CountdownTicksOnlyAfterTheCurtainAndNotWhilePausedOrFrozen) {
    PlayLadder();
    // The curtain has gone by about 0.55 seconds, so the tick at one second counts and takes 30
    // down to 29.
    Seconds(1.2f);
    EXPECT_EQ(lm()->menuGame->txtCountDown->text(), "00:29");
    GlobalConfig::Ins()->isPauseGame = true;
    Seconds(3.0f);
    EXPECT_EQ(lm()->menuGame->txtCountDown->text(), "00:29");
    GlobalConfig::Ins()->isPauseGame = false;
    // A time scale of zero must hold the clock by itself, so the pause flag is cleared first and
    // the two are tested apart.
    Time::SetTimeScale(0);
    Seconds(3.0f);
    EXPECT_EQ(lm()->menuGame->txtCountDown->text(), "00:29");
    Time::SetTimeScale(1);
    Seconds(1.0f);
    EXPECT_EQ(lm()->menuGame->txtCountDown->text(), "00:28");
}

TEST_F(CoreLevelRoad, FinalWinAdvancesTheLadderAtOnceAndShowsCompletionAfterItsDelay) {
    PlayLadder();
    Seconds(0.6f);
    game()->GameWin(1.5f);
    // The counter is saved at the win, not when the panel opens, so the progress does not depend
    // on the 1.5-second delay running out.
    EXPECT_EQ(LevelPlaying(), 1);
    EXPECT_TRUE(game()->GameNotReady());
    // The panel is checked on both sides of its delay: still hidden at 1.4 seconds, shown at 1.6.
    Seconds(1.4f);
    EXPECT_FALSE(Shown(hub()->panelWinCamera.get()));
    Seconds(0.2f);
    EXPECT_TRUE(Shown(hub()->panelWinCamera.get()));
    // Next: the finished level goes and the following ladder level comes.
    lm()->InitLvlFollowIndex(true, false);
    Frames(1);
    ASSERT_NE(level(), nullptr);
    EXPECT_EQ(level()->typeMiniGame, TypeMiniGame::Lv5);
    EXPECT_FALSE(Shown(hub()->panelWinCamera.get()));
}

TEST_F(CoreLevelRoad, ASecondFinalWinOnTheSameLevelAdvancesOnce) {
    PlayLadder();
    Seconds(0.6f);
    game()->GameWin(1.0f);
    // The second win comes in the same frame, before any panel; the counter must go from 0 to 1
    // and not to 2.
    game()->GameWin(1.0f);
    EXPECT_EQ(LevelPlaying(), 1);
    Seconds(1.1f);
    EXPECT_TRUE(Shown(hub()->panelWinCamera.get()));
}

TEST_F(CoreLevelRoad, LossShowsTheLossPanelAfterItsDelayAndTintsLater) {
    PlayLadder();
    Seconds(0.6f);
    game()->GameLose(1.0f);
    EXPECT_TRUE(GlobalConfig::Ins()->isResetSound);
    // A loss leaves the ladder where it was, so the same level can be played again.
    EXPECT_EQ(LevelPlaying(), 0);
    Seconds(0.9f);
    EXPECT_FALSE(Shown(hub()->panelLose.get()));
    Seconds(0.2f);
    EXPECT_TRUE(Shown(hub()->panelLose.get()));
}

TEST_F(CoreLevelRoad, ALossFollowedByAWinWithinItsDelayShowsOnlyTheCompletionPanel) {
    PlayLadder();
    Seconds(0.6f);
    game()->GameLose(1.0f);
    Seconds(0.3f);
    game()->GameWin(1.0f);
    // The loss panel was due at 1.0 seconds and the completion panel at 1.3. This wait ends at
    // 2.3, past both, so a loss panel that was not cancelled would be seen.
    Seconds(2.0f);
    EXPECT_TRUE(Shown(hub()->panelWinCamera.get()));
    EXPECT_FALSE(Shown(hub()->panelLose.get()));
}

TEST_F(CoreLevelRoad, TimeOutLosesOrWinsByTheLevelsSetting) {
    struct Case {
        bool overWin;
        bool expectWin;
    };
    for (Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.overWin);
        // A win moves the counter, so it is put back for each case to play the same level.
        SetLevelPlaying(0);
        PlayLadder();
        float start = Time::time();
        level()->IsCountDownOverWin = c.overWin;
        level()->timePlay = 2;
        // The level has already started with its own thirty seconds, so the running clock is
        // overwritten along with the level's setting.
        lm()->SetTimeGame(2);
        int overTimeCalls = 0;
        level()->callBackOverTime = [&] { ++overTimeCalls; };
        ASSERT_TRUE(eng().StepUntil([&] { return level()->isGameDone; }, 5.0f));
        EXPECT_NEAR(Time::time() - start, 2.0f,
                    0.05f);  // two ticks after the first frame: time is up
        EXPECT_EQ(lm()->menuGame->txtCountDown->text(), "00:00");
        // The over-time callback belongs to the losing side; a level that wins on time-out does
        // not call it.
        EXPECT_EQ(overTimeCalls, c.overWin ? 0 : 1);
        // No panel may show 1.2 seconds after the level is done, and the right one must show at
        // 1.4, which places the delay between the two.
        Seconds(1.2f);
        EXPECT_FALSE(Shown(hub()->panelWinCamera.get()) || Shown(hub()->panelLose.get()));
        Seconds(0.2f);
        EXPECT_EQ(Shown(hub()->panelWinCamera.get()), c.expectWin);
        EXPECT_EQ(Shown(hub()->panelLose.get()), !c.expectWin);
        // Both panels are closed so that the result of one case cannot be mistaken for that of the
        // next.
        hub()->PanelCloseDirectly(TYPEPANEL::WIN);
        hub()->PanelCloseDirectly(TYPEPANEL::LOSE);
    }
}

TEST(CoreLevelManagerFormat, TimeDisplayIsMinutesAndSecondsNeverNegative) {
    struct Case {
        float s;
        const char* text;
    };
    // 75 seconds give 1 minute and 15 seconds, 3600 stay 60 minutes as there is no hours field,
    // 29.5 loses its fraction, and -3 is held at zero.
    for (Case c : {Case{30, "00:30"}, Case{75, "01:15"}, Case{0, "00:00"}, Case{-3, "00:00"},
                   Case{3600, "60:00"}, Case{29.5f, "00:29"}}) {
        EXPECT_EQ(LevelManager::FormatTime(c.s), c.text) << c.s;
    }
}

TEST(CoreLevelManagerLadder, CounterWrapsOverTheLadderAndIsNeverNegative) {
    struct Case {
        int counter, total, index;
    };
    // 165 over 80 leaves 5, and -1 wraps back to the last index, 79. An empty ladder has no valid
    // index and gives -1 instead of dividing by zero.
    for (Case c :
         {Case{79, 80, 79}, Case{80, 80, 0}, Case{165, 80, 5}, Case{-1, 80, 79}, Case{3, 0, -1}}) {
        EXPECT_EQ(LevelManager::WrapIndex(c.counter, c.total), c.index)
            << c.counter << "/" << c.total;
    }
}

TEST_F(CoreLevelRoad, TheCountdownWaitsForALongCurtainToGo) {
    // Replaces the fixture's game with one whose curtain outlasts two whole ticks.
    BuildGame({{.type = TypeMiniGame::Lv3, .duringFade = 2.5f}});
    PlayLadder(0);
    Seconds(2.3f);  // two ticks have come, the curtain is still going
    ASSERT_FALSE(level()->isGameAppeared);
    EXPECT_EQ(menu()->txtCountDown->text(), "00:30");
    EXPECT_EQ(lm()->TimeGame(), 30);
    WaitAppeared();
    // Ticks that came under the curtain are dropped, not saved up: one second later the clock
    // shows 29, not 27.
    Seconds(1.0f);
    EXPECT_EQ(menu()->txtCountDown->text(), "00:29");
}

TEST_F(CoreLevelRoad, AResultSilencesTheMusicAtOnce) {
    for (bool win : {true, false}) {
        SCOPED_TRACE(win);
        PlayLadder(0);
        WaitAppeared();
        AudioSource* music = SoundController::Ins()->musicSource.get();
        // The music must be audible first, or the zero after the result would prove nothing.
        ASSERT_FLOAT_EQ(music->volume(), 0.6f);
        win ? game()->GameWin(1.0f) : game()->GameLose(1.0f);
        EXPECT_FLOAT_EQ(music->volume(), 0.0f);
        // Only the volume drops; the gameplay track stays the current one.
        EXPECT_EQ(SoundController::Ins()->SoundMusicCurr(), SoundType::BG_Gameplay);
        ASSERT_TRUE(WaitPanel(win ? ShownPanel::Completion : ShownPanel::Loss, 1.2f));
        EXPECT_FLOAT_EQ(music->volume(), 0.0f);
        hub()->PanelCloseDirectly(TYPEPANEL::WIN);
        hub()->PanelCloseDirectly(TYPEPANEL::LOSE);
    }
}

TEST_F(CoreLevelRoad, StartingALevelOverDropsTheCameraAction) {
    PlayLadder(0);
    WaitAppeared();
    int calls = 0;
    // Stands for an action set by the level now being replaced. Starting over must clear it
    // without calling it.
    hub()->OnCamAction = [&calls](bool) { ++calls; };
    PlayLadder(0);  // the core road resets the game before the level
    EXPECT_FALSE(hub()->OnCamAction);
    EXPECT_EQ(calls, 0);
}

TEST_F(CoreLevelRoad, ALevelLeftLetsItsTemplateCopyGoAndPlaysTheSameWhenPlayedAgain) {
    const PrefabRef first = lm()->lvlDataEasy[0], second = lm()->lvlDataEasy[1];
    // Building the game may have loaded these copies, so they are released first; any copy found
    // later was read by playing.
    first->ReleaseAsset();
    second->ReleaseAsset();
    PlayLadder(0);
    WaitAppeared();
    EXPECT_TRUE(first->HasAsset()) << "read while it is played";
    // Taken as soon as the level has appeared, the same moment as the second capture below, so
    // that the two pictures can be compared.
    const Image firstPlay = Screenshot::Capture(270);
    // Won: the next level comes, and the finished one's copy goes.
    game()->GameWin(0.1f);
    Seconds(0.3f);
    lm()->InitLvlFollowIndex(true, false);
    Frames(1);
    ASSERT_NE(level(), nullptr);
    EXPECT_EQ(level()->typeMiniGame, TypeMiniGame::Lv5);
    EXPECT_FALSE(first->HasAsset());
    EXPECT_TRUE(second->HasAsset());
    // Home again: nothing of the level is kept.
    lm()->ResetGame();
    Frames(1);
    EXPECT_FALSE(second->HasAsset());
    PlayLadder(0);
    WaitAppeared();
    ASSERT_NE(level(), nullptr);
    EXPECT_EQ(level()->typeMiniGame, TypeMiniGame::Lv3);
    // The rows of the menus are left out, so the comparison rests on the level's own part of the
    // picture.
    EXPECT_EQ(LevelRows(Screenshot::Capture(270)), LevelRows(firstPlay));
}

TEST_F(CoreLevelRoad, APickFromTheListKeepsNoCopyOfTheTemplatesItLookedThrough) {
    for (const PrefabRef& p : lm()->lvlFullSort)
        p->ReleaseAsset();
    PlayPick(TypeMiniGame::Lv7);
    ASSERT_NE(level(), nullptr);
    EXPECT_EQ(level()->typeMiniGame, TypeMiniGame::Lv7);
    // Neither ladder template is the one picked, so after the search for Lv7 both must be without
    // a copy.
    EXPECT_FALSE(lm()->lvlDataEasy[0]->HasAsset());
    EXPECT_FALSE(lm()->lvlDataEasy[1]->HasAsset());
}
