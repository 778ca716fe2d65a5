// The game scene "Game" as the executable opens it: the services, the home screen, a ladder level
// from the real collection, its result panels and the way back home.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>

#include "app/sound_controller.h"
#include "core/global_config.h"
#include "core/ui_mini_game.h"
#include "engine/sdk/ad_overlay.h"
#include "engine/sdk/mediation.h"
#include "minigames/ladder.h"
#include "music_mode/stage_template.h"
#include "services/ads_manager.h"
#include "services/mrec_banner_controller.h"
#include "services/native_full_controller.h"
#include "support/game_driver.h"

using namespace engine;

namespace {
// Plays the game scene from the home screen into a level, through its result panels and ads, and
// back. SetUp leaves each test on the home screen with 0.4 s already run, which counts towards the
// ad zone's time. ManagerGame leads to the panels and the level manager, and the ad controllers
// react as screens open and close. Several checks hang on elapsed time, so changing a wait or
// moving a step can change which ad is up.
class CoreGameScene : public GameDriver {
  protected:
    void SetUp() override {
        GameDriver::SetUp();
        LoadGameScene();  // returns once the home screen is up
        Seconds(0.4f);
    }
    static ManagerGame* Hub() { return ManagerGame::Existing(); }
    // Goes through Hub() without a check, so it is usable only while the scene is open.
    static LevelManager* LM() { return Hub()->levelManager.get(); }
    IGamePrepare* Game() const { return game(); }
    // The frame as a PNG under the test folder (and $LADDER_SHOT_DIR); true when not blank.
    bool Shot(const std::string& name) { return GameDriver::Shot("scene-" + name) > 1; }
};
}  // namespace

TEST_F(CoreGameScene, HomeLevelResultsAndBackHome) {
    ASSERT_NE(Hub(), nullptr);
    ASSERT_NE(AdsManager::Instance(), nullptr);
    // The panel is hidden during a level, not destroyed, so this pointer still serves after the
    // return.
    HomePanel* homeScreen = Hub()->homePanel.get();
    ASSERT_TRUE(homeScreen->gameObject()->activeInHierarchy());
    EXPECT_FALSE(homeScreen->miniGameList.empty());
    EXPECT_EQ(SoundController::Ins()->SoundMusicCurr(), SoundType::Home);
    EXPECT_TRUE(Shot("home"));

    TapOn(homeScreen->btnPlay.get());
    Seconds(1.0f);
    ASSERT_NE(Game(), nullptr);
    EXPECT_FALSE(homeScreen->gameObject()->activeInHierarchy());
    EXPECT_TRUE(Shot("level"));

    Game()->GameLose(1.0f);
    // The loss panel comes after the one-second delay passed to GameLose, so the wait has to be
    // longer than that.
    Seconds(1.5f);
    ASSERT_TRUE(Hub()->panelLose->gameObject()->activeInHierarchy());
    EXPECT_TRUE(Shot("loss"));
    TapOn(Hub()->panelLose->btnRetry.get());
    Seconds(1.5f);
    // Read again because a retry may replace the level object; a pointer kept from before the loss
    // could be stale.
    ASSERT_NE(Game(), nullptr);

    Game()->GameWin(1.0f);
    Seconds(1.0f);
    // A win with steps left shows the step panel, and only the last step leads to the completion
    // panel. Both courses are accepted here.
    if (Hub()->panelWin->gameObject()->activeInHierarchy()) {
        EXPECT_TRUE(Shot("step"));
        Hub()->panelWin->gameObject()->SetActive(false);
        // Jumps to the last step, counted from zero: with a maximum of 3 this sets 2, and the next
        // win completes the level.
        LM()->typeDifficultyCur = LM()->difficultyCurMax - 1;
        Game()->GameWin(1.0f);
    }
    Seconds(2.5f);
    ASSERT_TRUE(Hub()->panelWinCamera->gameObject()->activeInHierarchy());
    EXPECT_TRUE(Shot("completion"));
    // One loss, one retry and one completed level leave the ladder at 1, so the loss did not move
    // it on.
    EXPECT_EQ(LM()->lvlCur(), 1);

    TapOn(Hub()->panelWinCamera->btnHome.get());
    Seconds(1.0f);
    EXPECT_TRUE(homeScreen->gameObject()->activeInHierarchy());
    EXPECT_EQ(LM()->lvlCurrObj.get(), nullptr);
    EXPECT_EQ(homeScreen->txtStiker->text(), "1");
}

TEST_F(CoreGameScene, AHomeTileWinLeavesBehindAnInterstitialAndTheNativePanelAfterIt) {
    HomePanel* homeScreen = Hub()->homePanel.get();
    ASSERT_FALSE(homeScreen->miniGameList.empty());
    // The ads are loaded by now.
    ASSERT_TRUE(eng().StepUntil(
        [] {
            return sdk::Mediation::IsInterstitialReady(AdsManager::Instance()->InterstitialUnit());
        },
        10.0f));
    // A tile starts its game outside the ladder, which is why the mode is SUBMODE below and the
    // completion panel offers to play again.
    TapOn(homeScreen->miniGameList[0].get());
    Seconds(1.0f);
    ASSERT_NE(Game(), nullptr);
    EXPECT_EQ(GlobalConfig::Ins()->modeGame, MODEGAME::SUBMODE);
    EXPECT_TRUE(Hub()->levelManager->menuMiniGame->gameObject()->activeInHierarchy());
    // Puts the game on its last step, so that a single win brings the completion panel.
    LM()->typeDifficultyCur = LM()->difficultyCurMax - 1;
    Game()->GameWin(1.0f);
    Seconds(1.5f);
    PanelCompleteMiniGame* done = Hub()->panelWinCamera.get();
    ASSERT_TRUE(done->gameObject()->activeInHierarchy());
    EXPECT_EQ(done->txtPlayAgain->text(), "Play again");
    TapOn(done->btnHome.get());
    Seconds(0.2f);
    ASSERT_TRUE(sdk::AdOverlay::FullscreenShowing());
    EXPECT_TRUE(Shot("interstitial"));
    // Closing the interstitial is what lets the native panel appear, so the panel is looked for
    // only a few frames later.
    sdk::AdOverlay::CloseFullscreen();
    Frames(3);
    NativeFullController* native = NativeFullController::I();
    ASSERT_TRUE(native && native->IsShowNative);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(Shot("native"));
    EXPECT_FALSE(
        homeScreen->gameObject()->activeInHierarchy());  // the way home waits for the panel
    // Its close button shows after three seconds of real time, game time standing still.
    EXPECT_FALSE(native->_view->CanClose());
    Seconds(3.1f);
    ASSERT_TRUE(native->_view->CanClose());
    // Closing the panel must both set time running again and let the delayed return home go
    // through.
    TapOn(native->_view->_btnClose.get());
    Frames(2);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(homeScreen->gameObject()->activeInHierarchy());
}

TEST_F(CoreGameScene, EveryHomeScreenStartsTheAdZoneAndTheBannerFollowsIt) {
    HomePanel* home = Hub()->homePanel.get();
    MrecBannerController* zone = MrecBannerController::I();
    ASSERT_NE(zone, nullptr);
    AdsManager* ads = AdsManager::Instance();
    // Visibility is asked of the mediation layer, so the controller's own _isShow is compared with
    // what is really up.
    auto mrecUp = [&] { return sdk::MediationScript::IsAdViewVisible(ads->MrecUnit()); };
    auto bannerUp = [&] { return sdk::MediationScript::IsAdViewVisible(ads->BannerUnit()); };
    // The second round repeats the checks after a level, to show that the zone starts anew with
    // each return and not just at launch.
    for (const char* visit : {"first", "after a level"}) {
        SCOPED_TRACE(visit);
        ASSERT_TRUE(home->gameObject()->activeInHierarchy());
        // The zone: the MREC on its backdrop at the bottom, no banner meanwhile.
        EXPECT_TRUE(zone->_isShow);
        EXPECT_TRUE(mrecUp());
        EXPECT_TRUE(zone->_mrecBannerZone->activeSelf());
        EXPECT_FALSE(bannerUp());
        // The first letter picks the picture's name: "first" gives "first", and "after a level"
        // gives "again".
        EXPECT_TRUE(Shot(std::string("home-zone-") + (visit[0] == 'f' ? "first" : "again")));
        // Its time up, the banner comes back.
        Seconds(10.2f);
        // In the first round about 10.6 s have passed since home opened: 0.4 s in SetUp and 10.2 s
        // here.
        EXPECT_FALSE(zone->_isShow);
        EXPECT_FALSE(mrecUp());
        EXPECT_FALSE(zone->_mrecBannerZone->activeSelf());
        EXPECT_TRUE(bannerUp());
        // A level and back home.
        TapOn(home->btnPlay.get());
        Seconds(1.0f);
        ASSERT_NE(Game(), nullptr);
        LM()->menuGame->BackHome(0);
        // Kept to two frames because the next round expects the zone to be up and then waits out
        // its time from here.
        Frames(2);
    }
}

TEST_F(CoreGameScene, TheListScreenTakesTheZoneOverFromHomeAndGivesTheBannerBack) {
    HomePanel* home = Hub()->homePanel.get();
    MrecBannerController* zone = MrecBannerController::I();
    AdsManager* ads = AdsManager::Instance();
    auto mrecUp = [&] { return sdk::MediationScript::IsAdViewVisible(ads->MrecUnit()); };
    auto bannerUp = [&] { return sdk::MediationScript::IsAdViewVisible(ads->BannerUnit()); };
    Seconds(4.0f);  // part of the home screen's zone time
    TapOn(home->btnMiniGame.get());
    Seconds(1.0f);
    ASSERT_TRUE(Hub()->panelListGame->gameObject()->activeInHierarchy());
    ASSERT_FALSE(home->gameObject()->activeInHierarchy());
    // The list's own zone: MREC up, banner away, for the whole remote time counted afresh.
    EXPECT_TRUE(zone->_isShow);
    EXPECT_TRUE(mrecUp());
    EXPECT_FALSE(bannerUp());
    EXPECT_TRUE(Shot("list-zone"));
    Seconds(8.0f);
    // About 9 s after the tap. Counted from the opening of home it would be over 13 s, longer than
    // the zone lasts, so being up still shows that the list restarted the count.
    EXPECT_TRUE(zone->_isShow);
    Seconds(1.5f);
    // About 10.5 s after the tap, the list's own time has run out as well.
    EXPECT_FALSE(zone->_isShow);
    EXPECT_FALSE(mrecUp());
    EXPECT_TRUE(bannerUp());
}

TEST_F(CoreGameScene, HomeTilesShowADrawnPictureOfTheirGameAndNoName) {
    HomePanel* home = Hub()->homePanel.get();
    ASSERT_GE(home->miniGameList.size(), 9u);
    // Textures are gathered by address, so two tiles sharing one would leave the set smaller than
    // the list.
    std::set<const Texture2D*> pictures;
    for (auto& tile : home->miniGameList) {
        SCOPED_TRACE(TypeMiniGameName(tile->TypeMiniGame()));
        SpritePtr picture = tile->imageMinigame->sprite();
        ASSERT_TRUE(picture);
        pictures.insert(picture->texture().get());
        // Drawn, not a flat card: several colours.
        std::set<uint32_t> colours;
        const Texture2D& t = *picture->texture();
        // Samples every fifth pixel in both directions: a 100 by 100 picture gives 400 samples,
        // among which at least six colours must turn up.
        for (int y = 0; y < t.height(); y += 5)
            for (int x = 0; x < t.width(); x += 5)
                colours.insert(PackColor(t.GetPixel(x, y)));
        EXPECT_GE(colours.size(), 6u);
        // Covers every text below the tile, including inactive ones, so a hidden name label fails
        // too.
        for (auto* text : tile->gameObject()->GetComponentsInChildren<ui::Text>(true))
            EXPECT_EQ(text->text().find(TypeMiniGameName(tile->TypeMiniGame())), std::string::npos);
    }
    EXPECT_EQ(pictures.size(), home->miniGameList.size());  // one picture per game
    EXPECT_TRUE(Shot("home-tiles"));
}

TEST_F(CoreGameScene, ListPicturesDrawnWhenTheListFirstShowsThemAreEachGamesOwn) {
    HomePanel* home = Hub()->homePanel.get();
    TapOn(home->btnMiniGame.get());
    Seconds(1.0f);
    EXPECT_TRUE(Shot("list-drawn-late"));
    UIMiniGame* list = Hub()->panelListGame.get();
    ASSERT_TRUE(list->gameObject()->activeInHierarchy());
    ASSERT_FALSE(list->miniGameList.empty());
    int shown = 0;
    for (auto& tile : list->miniGameList) {
        if (!tile->gameObject()->activeInHierarchy()) continue;
        SCOPED_TRACE(TypeMiniGameName(tile->TypeMiniGame()));
        SpritePtr picture = tile->imageMinigame->sprite();
        ASSERT_TRUE(picture);
        if (!picture->made()) continue;  // scrolled out of view
        ++shown;
        // The picture drawn now is the game's own, pixel for pixel.
        const Texture2D& late = *picture->texture();
        const TypeMiniGame type = tile->TypeMiniGame();
        // The music mode has an icon function of its own; the other games get theirs by type.
        const Texture2D& own =
            *(type == TypeMiniGame::BobzyMode ? BobzyMode::MusicStageIcon() : MiniGameIcon(type))
                 ->texture();
        // Sizes are compared first because std::equal reads as many pixels from the second picture
        // as from the first, and would run past the end of a smaller one.
        ASSERT_EQ(late.width(), own.width());
        EXPECT_TRUE(std::equal(late.data(), late.data() + size_t(late.width()) * late.height(),
                               own.data()));
    }
    // Tiles that are hidden or not yet drawn are skipped, so without this minimum a list that drew
    // nothing would pass.
    EXPECT_GE(shown, 6);
}
