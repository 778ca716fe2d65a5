// The home screen: the tile row with its native-ad tiles, a tile starting its mini-game, the
// event hint shown once, what opening the screen resets, and the buttons whose screens are
// still to come.
#include "core/ui_mini_game.h"
#include "engine/sdk/call_log.h"
#include "engine/storage/save_store.h"
#include "support/game_driver.h"

using namespace engine;
using testing_support::ExpectError;

namespace {
class CoreHomeScreen : public GameDriver {
  protected:
    void Build(int entries) {
        std::vector<TypeMiniGame> types;
        std::vector<TemplateSpec> easy;
        for (int i = 0; i < entries; ++i) {
            types.push_back(TypeMiniGame(i));
            easy.push_back({TypeMiniGame(i)});
        }
        BuildGame(easy);
        SetNormalList(types);
        Seconds(0.4f);
    }
    // The row as shown: T for a mini-game tile, A for a native-ad tile.
    std::string Row() const {
        std::string s;
        for (Transform* c : home()->tfContain->children()) {
            if (!c->gameObject()->activeSelf()) continue;
            s += c->gameObject()->GetComponent<UIElementMiniGame>() ? 'T' : 'A';
        }
        return s;
    }
    void Reopen() {
        home()->gameObject()->SetActive(false);
        home()->gameObject()->SetActive(true);
    }
};
}  // namespace

TEST_F(CoreHomeScreen, NativeAdTilesFollowTheThirdSeventhAndEleventhTiles) {
    struct Case {
        int entries;
        const char* row;
    };
    for (Case c : {Case{10, "TTTATTTTATTT"}, Case{11, "TTTATTTTATTTTA"}, Case{2, "TT"}}) {
        SCOPED_TRACE(c.entries);
        RestartEngine();
        Build(c.entries);
        EXPECT_EQ(Row(), c.row);
        EXPECT_EQ(int(home()->miniGameList.size()), c.entries);
        // Built anew on each opening, the same way, from the pool.
        Reopen();
        EXPECT_EQ(Row(), c.row);
    }
}

TEST_F(CoreHomeScreen, ATileStartsItsMiniGameAsAHomePick) {
    Build(4);
    UIElementMiniGame* tile = home()->miniGameList[2].get();
    ASSERT_EQ(tile->TypeMiniGame(), TypeMiniGame::Lv3);
    EXPECT_TRUE(tile->IsAtHome);
    TapOn(tile);
    Frames(1);
    GlobalConfig* gc = GlobalConfig::Ins();
    EXPECT_FALSE(Shown(home()));
    ASSERT_NE(level(), nullptr);
    EXPECT_EQ(level()->typeMiniGame, TypeMiniGame::Lv3);
    EXPECT_EQ(gc->modeGame, MODEGAME::SUBMODE);
    EXPECT_EQ(gc->TypeStart, TypeStart::ATHOME);
    EXPECT_TRUE(gc->IsMiniGameHome);
    EXPECT_TRUE(Shown(lm()->menuMiniGame.get()));
    EXPECT_EQ(Events("Click_minigame_Lv3"), 1);
    // Back on the home screen, Play is the core ladder again.
    lm()->menuMiniGame->OnClickedBtnBack();
    Frames(1);
    TapOn(home()->btnPlay.get());
    Frames(2);
    EXPECT_EQ(gc->modeGame, MODEGAME::COREMODE);
    EXPECT_FALSE(gc->IsMiniGameHome);
    EXPECT_EQ(level()->typeMiniGame, TypeMiniGame::Lv1);
}

TEST_F(CoreHomeScreen, ATileWithoutALevelKeepsTheHomeScreen) {
    ExpectError(::testing::HasSubstr("no level plays Lv40"));
    SetNormalList({TypeMiniGame::Lv1, TypeMiniGame::Lv40});
    BuildGame({{TypeMiniGame::Lv1}});
    Seconds(0.4f);
    UIElementMiniGame* tile = home()->miniGameList[1].get();
    ASSERT_EQ(tile->TypeMiniGame(), TypeMiniGame::Lv40);
    TapOn(tile);
    Frames(2);
    EXPECT_TRUE(Shown(home()));
    EXPECT_EQ(level(), nullptr);
    EXPECT_TRUE(Log::Contains("no level plays Lv40"));
    EXPECT_EQ(GlobalConfig::Ins()->modeGame, MODEGAME::COREMODE);
    // The row still works.
    TapOn(home()->miniGameList[0].get());
    Frames(1);
    ASSERT_NE(level(), nullptr);
    EXPECT_EQ(level()->typeMiniGame, TypeMiniGame::Lv1);
}

TEST_F(CoreHomeScreen, TheEventHintShowsOnceAfterTheFirstLevelOnlyWhenTheEventListIsThere) {
    Build(2);
    auto* hand = home()->btnModeHalloween->GetComponent<NewEventAnim>()->handClick.get();
    EXPECT_FALSE(hand->activeSelf());  // no hint before the first level
    SaveStore::Save<bool>("TutDone", true);
    // Without the list behind the button the hand would point at nothing: hidden, not spent.
    Ref<UIMiniGame> list = hub()->panelListGame;
    hub()->panelListGame = {};
    Reopen();
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_FALSE(SaveStore::Load<bool>("EventAppeared", false));
    hub()->panelListGame = list;
    Reopen();
    EXPECT_TRUE(hand->activeSelf());
    EXPECT_TRUE(SaveStore::Load<bool>("EventAppeared", false));
    Reopen();
    EXPECT_FALSE(hand->activeSelf());
}

TEST_F(CoreHomeScreen, OpeningReturnsToTheCoreModeAndTearsDownALevelLeftBehind) {
    Build(3);
    GlobalConfig* gc = GlobalConfig::Ins();
    PlayLadder();
    WaitAppeared();
    gc->modeGame = MODEGAME::SUBMODE;
    gc->IsCameraOn = true;
    gc->isResetSound = true;
    hub()->ActivePanel(TYPEPANEL::HomePanel, true, 0);
    EXPECT_EQ(gc->modeGame, MODEGAME::COREMODE);
    EXPECT_FALSE(gc->IsCameraOn);
    EXPECT_FALSE(gc->isResetSound);
    EXPECT_EQ(level(), nullptr);
    EXPECT_FALSE(Shown(menu()));
    EXPECT_EQ(hub()->processLevel->shown, TypeProcessLevel::None);
    EXPECT_EQ(home()->txtStiker->text(), "0");
}

TEST_F(CoreHomeScreen, ButtonsWhoseScreensAreStillToComeSaySoAndLeaveTheScreenUp) {
    Build(2);
    struct Case {
        const char* what;
        ui::Button* button;
        const char* log;
        const char* event;  // logged all the same
    };
    // A scene without the list screen or home building keeps the home screen up too.
    hub()->panelListGame = {};
    home()->panelBuildHome = {};
    for (Case c :
         {Case{"list", home()->btnMiniGame.get(),
               "HomePanel: the mini-game list is not in the game yet", "click_btn_minigame"},
          Case{"event", home()->btnModeHalloween.get(),
               "HomePanel: the event list is not in the game yet", "click_btn_halloweenmode"},
          Case{"build", home()->btnBuild.get(), "HomePanel: home building is not in the game yet",
               "Click_Btn_Build_Home"}}) {
        SCOPED_TRACE(c.what);
        TapOn(c.button);
        Seconds(0.8f);
        EXPECT_TRUE(Log::Contains(c.log));
        if (c.event) {
            EXPECT_EQ(Events(c.event), 1);
        }
        EXPECT_TRUE(Shown(home()));
        EXPECT_FALSE(home()->isOnClicked);
    }
    EXPECT_TRUE(SaveStore::Load<bool>("EventAppeared", false));  // pressing the event button counts
}

TEST_F(CoreHomeScreen, ClosingTheScreenBringsTheBannerBackUnlessTheEventListOpens) {
    Build(2);
    StartAds();
    for (bool eventPressed : {false, true}) {
        SCOPED_TRACE(eventPressed);
        Reopen();
        home()->isPressMinGame = eventPressed;
        const int before = sdk::CallLog::Count("mediation", "ShowBanner");
        home()->gameObject()->SetActive(false);
        EXPECT_EQ(sdk::CallLog::Count("mediation", "ShowBanner") - before, eventPressed ? 0 : 1);
    }
}
