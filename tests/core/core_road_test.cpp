// The road of one core level through the real screens, driven by taps: home, Play, the level,
// the result, the completion panel, Next, the next level; leaving mid-level; double presses.
#include "engine/render/screenshot.h"
#include "engine/sdk/ad_overlay.h"
#include "engine/sdk/call_log.h"
#include "engine/storage/save_store.h"
#include "support/game_driver.h"

using namespace engine;

namespace {
class CoreRoad : public GameDriver {
  protected:
    void SetUp() override {
        GameDriver::SetUp();
        BuildGame({{TypeMiniGame::Lv3}, {TypeMiniGame::Lv5}});
        Seconds(0.4f);  // the home screen's opening
    }
    void TapPlay() {
        TapOn(home()->btnPlay.get());
        Frames(2);
    }
};
}  // namespace

TEST_F(CoreRoad, HomePlayWinTicketPictureNextLevelTwo) {
    ASSERT_TRUE(Shown(home()));
    EXPECT_TRUE(core.tut->handTapPlay->activeSelf());  // the first level has not been played
    TapPlay();
    ASSERT_NE(level(), nullptr);
    EXPECT_EQ(level()->typeMiniGame, TypeMiniGame::Lv3);
    EXPECT_FALSE(Shown(home()));
    EXPECT_TRUE(Shown(menu()));
    EXPECT_EQ(menu()->txtLvl->text(), "Level 1");
    EXPECT_EQ(menu()->txtCountDown->text(), "00:30");
    EXPECT_TRUE(SaveStore::Load<bool>("TutDone", false));
    EXPECT_FALSE(core.tut->handTapPlay->activeSelf());
    WaitAppeared();

    game()->GameWin(1.0f);
    EXPECT_EQ(LevelPlaying(), 1);  // counted when reported, before the panel
    Seconds(1.05f);
    ASSERT_TRUE(Shown(complete()));
    EXPECT_EQ(complete()->txtStiker->text(), "0");  // the old count until the ticket lands
    EXPECT_EQ(SaveStore::Load<int>("StikerValue", 0), 1);
    EXPECT_EQ(complete()->txtPlayAgain->text(), "Next");
    EXPECT_FALSE(Shown(complete()->btnNext.get()));
    // The picture is the level camera's view at full size: the level's red ground in the middle.
    SpritePtr picture = complete()->previewPhoto->sprite();
    ASSERT_TRUE(picture && picture->texture());
    EXPECT_EQ(picture->texture()->width(), 1080);
    EXPECT_EQ(picture->texture()->height(), 1920);
    Color mid = picture->texture()->GetPixel(540, 960);
    EXPECT_GT(mid.r, 0.8f);
    EXPECT_LT(mid.g, 0.5f);
    EXPECT_EQ(camera()->targetTexture(), nullptr);  // the camera draws to the screen again
    Seconds(1.2f);
    EXPECT_EQ(complete()->txtStiker->text(), "1");
    EXPECT_FALSE(complete()->animStiker->activeSelf());

    TapOn(complete()->btnPlayAgain.get());
    Frames(1);
    ASSERT_NE(level(), nullptr);
    EXPECT_EQ(level()->typeMiniGame, TypeMiniGame::Lv5);
    EXPECT_FALSE(Shown(complete()));
    EXPECT_EQ(menu()->txtLvl->text(), "Level 2");
    EXPECT_EQ(LevelPlaying(), 1);
}

TEST_F(CoreRoad, HomeButtonMidLevelDrawsTheCurtainAndTearsTheLevelDownAfterItsDelay) {
    TapPlay();
    WaitAppeared();
    Ref<LevelController> first(level());
    Ref<SpriteRenderer> curtain(level()->spriteAnimBG.get());
    ASSERT_TRUE(curtain);
    EXPECT_FLOAT_EQ(curtain->color().a, 0.0f);
    TapOn(menu()->btnHome.get());
    EXPECT_TRUE(GlobalConfig::Ins()->isOutingGame);
    EXPECT_TRUE(game()->GameNotReady());  // input is ignored while leaving
    Seconds(0.45f);
    EXPECT_TRUE(first);  // still fading out
    EXPECT_GT(curtain->color().a, 0.8f);
    EXPECT_FALSE(Shown(home()));
    Seconds(0.2f);
    EXPECT_FALSE(first);
    EXPECT_TRUE(Shown(home()));
    EXPECT_FALSE(Shown(menu()));
    EXPECT_FALSE(GlobalConfig::Ins()->isOutingGame);
    EXPECT_EQ(hub()->processLevel->canvasGroup->alpha(), 0.0f);
    EXPECT_EQ(LevelPlaying(), 0);
    // A result scheduled before leaving never shows.
    EXPECT_FALSE(Shown(complete()) || Shown(lose()));
}

TEST_F(CoreRoad, LeavingDropsAResultPanelThatWasStillPending) {
    TapPlay();
    WaitAppeared();
    game()->GameLose(1.0f);
    TapOn(menu()->btnHome.get());
    Seconds(1.5f);
    EXPECT_TRUE(Shown(home()));
    EXPECT_FALSE(Shown(lose()));
    EXPECT_FALSE(GlobalConfig::Ins()->isPauseGame);
}

TEST_F(CoreRoad, ASecondPressOfALeavingButtonActsOnce) {
    StartAds();
    TapPlay();
    WaitAppeared();
    // Home in the level menu: the second press comes while the interstitial is still up.
    menu()->OnClickedBtnHome();
    Frames(2);
    ASSERT_TRUE(sdk::AdOverlay::FullscreenShowing());
    menu()->OnClickedBtnHome();
    EXPECT_EQ(sdk::CallLog::Count("mediation", "ShowInterstitial"), 1);
    CloseAds();
    Seconds(0.7f);
    EXPECT_TRUE(Shown(home()));
    // Play twice during its closing animation: one level.
    ads()->SetIsShowInter(false);
    int before = Events("Level_2");
    home()->OnClickedBtnPlay();
    home()->OnClickedBtnPlay();
    Seconds(0.6f);
    EXPECT_EQ(Events("Level_2"), before + 1);
}

TEST_F(CoreRoad, LeavingFromTheStepPanelHidesItAtOnce) {
    BuildGame({{TypeMiniGame::Lv3, 3}});
    PlayLadder(0);
    WaitAppeared();
    game()->GameWin(1.0f);
    ASSERT_EQ(PanelUp(), ShownPanel::Step);
    menu()->OnClickedBtnHome();  // the menu's Home, under the panel
    EXPECT_EQ(PanelUp(), ShownPanel::None);
    Seconds(0.7f);
    EXPECT_TRUE(Shown(home()));
}
