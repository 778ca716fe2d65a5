// The ladder order, list picks and multi-step levels.
#include "support/game_driver.h"

using testing_support::ExpectError;

using namespace engine;

namespace {
using CoreLadder = GameDriver;

// Makes n one-step templates of consecutive types: Group(20, 60) covers types 60 to 79. Groups
// laid end to end this way give each template a type number equal to its place in the ladder.
std::vector<TemplateSpec> Group(int n, int firstType) {
    std::vector<TemplateSpec> v;
    for (int i = 0; i < n; ++i)
        v.push_back({TypeMiniGame(firstType + i)});
    return v;
}
}  // namespace

TEST_F(CoreLadder, EightyTemplatesWrapAndTheMenuShowsTheSavedCounter) {
    BuildGame(Group(30, 0), Group(30, 30), Group(20, 60));
    struct Case {
        int counter;
        int element;
    };
    // With 80 templates the counter is taken modulo 80: 79 stays 79, 80 becomes 0 and 165 becomes
    // 5.
    for (Case c : {Case{79, 79}, Case{80, 0}, Case{165, 5}}) {
        SetLevelPlaying(c.counter);
        PlayLadder();
        ASSERT_NE(level(), nullptr);
        EXPECT_EQ(ToInt(level()->typeMiniGame), c.element) << c.counter;
        EXPECT_EQ(LevelPlaying(), c.counter);  // the saved counter itself is never wrapped
    }
    // The menu counts from one and does not wrap, so the last counter, 165, reads as 166.
    EXPECT_EQ(lm()->menuGame->txtLvl->text(), "Level 166");
}

TEST_F(CoreLadder, ListPickTakesTheFirstMatchEasyFirstAndMissingTypesAreRefused) {
    ExpectError("LevelManager: no template plays Lv40");
    ExpectError("LevelManager: the event list has no template at 1");
    // Both groups hold the same type, and the step counts tell them apart: 1 means the easy
    // template was picked, 3 the normal one.
    BuildGame({{TypeMiniGame::Lv9, 1}}, {{TypeMiniGame::Lv9, 3}}, {});
    GlobalConfig::Ins()->SetGamePlay(MODEGAME::SUBMODE, TypeMiniGame::Lv9);
    lm()->PlayMiniGameSelect(TypeMiniGame::Lv9);
    ASSERT_NE(level(), nullptr);
    EXPECT_EQ(level()->StepCount(), 1);
    EXPECT_TRUE(lm()->menuMiniGame->gameObject()->activeSelf());
    EXPECT_FALSE(lm()->menuGame->gameObject()->activeSelf());
    // A type without a template is refused before anything is torn down.
    Ref<LevelController> playing(level());
    EXPECT_FALSE(lm()->PlayMiniGameSelect(TypeMiniGame::Lv40));
    EXPECT_TRUE(Log::Contains("no template plays Lv40"));
    EXPECT_FALSE(lm()->PlayGameHallowinSelect(TypeMiniGame::Lv2));  // no event templates at all
    EXPECT_TRUE(Log::Contains("event list has no template"));
    // A frame passes before the checks, so a level that had been marked for destruction would be
    // gone by now.
    Frames(1);
    EXPECT_TRUE(playing);
    EXPECT_EQ(level(), playing.get());
    EXPECT_TRUE(lm()->menuMiniGame->gameObject()->activeSelf());
}

// Wins the same level three times. The first two wins bring up the step panel and leave the saved
// counter at 0; the third is final and raises it to 1.
TEST_F(CoreLadder, ThreeStepLevelShowsTheStepPanelTwiceThenCompletionOnce) {
    BuildGame({{TypeMiniGame::Lv2, 3}});
    PlayLadder();
    Seconds(0.6f);
    int stepPanels = 0;
    // The test supplies the move to the next step itself: difficulty, clock and dots first, then
    // the level is reopened by clearing its done flag and the countdown started.
    lm()->callNextStep = [this] {
        lm()->typeDifficultyCur += 1;
        lm()->SetTimeGame(level()->timePlay);
        hub()->SetProcessLevel(lm()->typeDifficultyCur);
        level()->SetIsGameDone(false);
        lm()->RunCountDown();
    };
    for (int step = 0; step < 3; ++step) {
        game()->GameWin(1.0f);
        if (Shown(hub()->panelWin.get())) {
            ++stepPanels;
            EXPECT_EQ(LevelPlaying(), 0);
            hub()->panelWin->OnClickedBtnNext();
        }
        Frames(1);
    }
    EXPECT_EQ(stepPanels, 2);
    EXPECT_EQ(LevelPlaying(), 1);
    // Slightly longer than the 1.0 given to GameWin, so the completion panel has had time to
    // appear.
    Seconds(1.1f);
    EXPECT_TRUE(Shown(hub()->panelWinCamera.get()));
    EXPECT_TRUE(hub()->processLevel->dots[2]->activeSelf());
}

// No callNextStep is set here, so after the step panel closes the level stays where it is, and the
// player can leave it through the menu by skipping or going home.
TEST_F(CoreLadder, StepWinWithoutANextStepOnlyClosesThePanelAndSkipOrHomeLeadOn) {
    BuildGame({{TypeMiniGame::Lv2, 3}, {TypeMiniGame::Lv3}});
    StartAds();
    struct Case {
        const char* way;
        bool skip;  // else home
    };
    for (Case c : {Case{"skip", true}, Case{"home", false}}) {
        SCOPED_TRACE(c.way);
        // The skip pass ends with the counter at 1, so it is set back for the home pass to begin
        // on the first template again.
        SetLevelPlaying(0);
        PlayLadder();
        WaitAppeared();
        game()->GameWin(1.0f);
        ASSERT_TRUE(Shown(hub()->panelWin.get()));
        TapOn(hub()->panelWin->btnNext.get());
        Frames(2);
        CloseAds();
        // Outlasts the 1.0 given to GameWin, so a completion panel that came late would be caught.
        Seconds(1.5f);
        // Next closes the step panel and nothing else: no completion, no ladder step, no ticket.
        EXPECT_FALSE(Shown(hub()->panelWin.get()));
        EXPECT_FALSE(Shown(complete()));
        EXPECT_EQ(LevelPlaying(), 0);
        EXPECT_EQ(level()->typeMiniGame, TypeMiniGame::Lv2);
        // Skipping saves the next counter and loads the second template, while going home leaves
        // no level at all.
        if (c.skip) {
            TapOn(menu()->btnSkip.get());
            Frames(2);
            CloseAds();
            Frames(2);
            EXPECT_EQ(LevelPlaying(), 1);
            ASSERT_NE(level(), nullptr);
            EXPECT_EQ(level()->typeMiniGame, TypeMiniGame::Lv3);
        } else {
            TapOn(menu()->btnHome.get());
            Frames(2);
            CloseAds();
            Seconds(0.8f);
            EXPECT_TRUE(Shown(home()));
            EXPECT_EQ(level(), nullptr);
        }
    }
}

// With no templates the start is refused with a logged error and level() stays null.
TEST_F(CoreLadder, EmptyLadderLogsInsteadOfCrashing) {
    ExpectError("LevelManager: the ladder has no levels");
    BuildGame({});
    PlayLadder();
    EXPECT_EQ(level(), nullptr);
    EXPECT_TRUE(Log::Contains("the ladder has no levels"));
}

TEST_F(CoreLadder, OneStepLevelsUseTheOneStepDots) {
    // The first template has no steps at all and still gets the one-step dots; the second has
    // three.
    BuildGame({{TypeMiniGame::Lv2, 0}, {TypeMiniGame::Lv3, 3}});
    PlayLadder();
    EXPECT_EQ(hub()->processLevel->shown, TypeProcessLevel::OneStep);
    Seconds(0.6f);
    game()->GameWin(0.5f);  // no steps: final at once
    EXPECT_EQ(LevelPlaying(), 1);
    // The win above moved the saved counter to 1, so this loads the second template and the dots
    // change with it.
    lm()->InitLvlFollowIndex(true, false);
    EXPECT_EQ(hub()->processLevel->shown, TypeProcessLevel::ThreeStep);
}
