// The mini-game list screen: its grid of tiles and ad cells, game time frozen while it is open
// and given back however it goes, a tile starting its level once, entries nothing can play, and
// the roads that open it.
#include "core/ui_mini_game.h"
#include "engine/sdk/ad_overlay.h"
#include "engine/storage/save_store.h"
#include "engine/ui/scroll_rect.h"
#include "services/mrec_banner_controller.h"
#include "services/native_full_controller.h"
#include "support/game_driver.h"

using namespace engine;

namespace {
class CoreListScreen : public GameDriver {
  protected:
    void Build(int entries, int playable = -1) {
        if (playable < 0) playable = entries;
        std::vector<TypeMiniGame> types;
        std::vector<TemplateSpec> easy;
        for (int i = 0; i < entries; ++i) {
            types.push_back(TypeMiniGame(i));
            if (i < playable) easy.push_back({TypeMiniGame(i)});
        }
        BuildGame(easy);
        SetNormalList(types);
        Seconds(0.4f);
    }
    UIMiniGame* list() const { return hub()->panelListGame.get(); }
    void OpenFromHome() {
        TapOn(home()->btnMiniGame.get());
        Seconds(1.0f);
        ASSERT_TRUE(Shown(list()));
    }
    // A ladder level with ads on, and the list opened from its menu past the interstitial on
    // the way.
    void OpenOverALevelWithAds(int entries) {
        Build(entries);
        StartAds();
        PlayLadder();
        WaitAppeared();
        TapOn(menu()->btnMiniGame.get());
        ASSERT_GE(SecondsUntil(
                      [this] {
                          CloseAds();
                          return Shown(list());
                      },
                      3),
                  0);
        Frames(2);
    }
    // The grid as shown: T for a tile, A for an ad cell.
    std::string Grid(Transform* grid) const {
        std::string s;
        for (Transform* c : grid->children()) {
            if (!c->gameObject()->activeSelf()) continue;
            s += c->gameObject()->GetComponent<UIElementMiniGame>() ? 'T' : 'A';
        }
        return s;
    }
};
}  // namespace

TEST_F(CoreListScreen, AnAdCellStandsBeforeTheFifthNinthAndThirteenthTile) {
    struct Case {
        int entries;
        const char* grid;
    };
    for (Case c : {Case{9, "TTTTATTTTAT"}, Case{4, "TTTT"}, Case{8, "TTTTATTTT"},
                   Case{13, "TTTTATTTTATTTTAT"}}) {
        SCOPED_TRACE(c.entries);
        RestartEngine();
        Build(c.entries);
        OpenFromHome();
        EXPECT_EQ(Grid(list()->tfContainNormal.get()), c.grid);
        EXPECT_EQ(int(list()->miniGameList.size()), c.entries);
        for (auto& tile : list()->miniGameList) {
            EXPECT_FALSE(tile->IsAtHome);
            EXPECT_FALSE(tile->newObj->activeSelf());
            EXPECT_FALSE(tile->HotObj->activeSelf());
        }
        // Closed and opened again: built anew the same way, nothing left over from before.
        list()->gameObject()->SetActive(false);
        EXPECT_EQ(Grid(list()->tfContainNormal.get()), "");
        list()->gameObject()->SetActive(true);
        EXPECT_EQ(Grid(list()->tfContainNormal.get()), c.grid);
    }
}

TEST_F(CoreListScreen, TheEventButtonShowsTheEventListInItsOwnGrid) {
    BuildGame({{TypeMiniGame::Lv1}});
    Seconds(0.4f);
    TapOn(home()->btnModeHalloween.get());
    Seconds(1.0f);
    ASSERT_TRUE(Shown(list()));
    EXPECT_TRUE(list()->objListHalloween->activeSelf());
    EXPECT_FALSE(list()->objListMinigame->activeSelf());
    const auto& events = GlobalConfig::Ins()->m_DataLevelEvent;
    ASSERT_TRUE(events);
    EXPECT_EQ(list()->lvsData, events);
    for (auto& tile : list()->miniGameList)
        EXPECT_EQ(tile->Mode, MODEGAME::Event);
}

TEST_F(CoreListScreen, GameTimeStandsStillWhileOpenAndComesBackHoweverItGoes) {
    Build(3);
    struct Case {
        const char* how;
        std::function<void()> leave;
    };
    for (const Case& c : std::vector<Case>{
             {"close button", [this] { TapOn(list()->btnClose.get()); }},
             {"switched off", [this] { list()->gameObject()->SetActive(false); }},
         }) {
        SCOPED_TRACE(c.how);
        OpenFromHome();
        EXPECT_EQ(Time::timeScale(), 0.0f);
        EXPECT_EQ(list()->anim->group->alpha(), 1.0f);  // its own animation ran all the same
        EXPECT_FALSE(Shown(home()));
        c.leave();
        Seconds(0.6f);
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EXPECT_FALSE(Shown(list()));
        if (!Shown(home())) hub()->ActivePanel(TYPEPANEL::HomePanel, true, 0);
        Seconds(0.4f);
    }
    // The close button took the player home.
    EXPECT_TRUE(Shown(home()));
    // Torn down while open.
    OpenFromHome();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Destroy(list()->gameObject());
    Frames(1);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(CoreListScreen, ATileTappedTwiceStartsOneLevelAndTheListCloses) {
    Build(6);
    OpenFromHome();
    UIElementMiniGame* tile = list()->miniGameList[4].get();
    ASSERT_EQ(tile->TypeMiniGame(), TypeMiniGame::Lv5);
    TapOn(tile);
    tile->OnClickedBtnSelf();
    Frames(1);
    // A second tile while the list closes lets nothing else go.
    if (UIElementMiniGame* other =
            list()->miniGameList.empty() ? nullptr : list()->miniGameList[1].get())
        other->OnClickedBtnSelf();
    Seconds(1.0f);
    EXPECT_EQ(Events("Click_minigame_Lv5"), 1);
    EXPECT_EQ(Events("Click_minigame_Lv2"), 0);
    ASSERT_NE(level(), nullptr);
    EXPECT_EQ(level()->typeMiniGame, TypeMiniGame::Lv5);
    GlobalConfig* gc = GlobalConfig::Ins();
    EXPECT_EQ(gc->TypeStart, TypeStart::PANELMINIFGAME);
    EXPECT_EQ(gc->modeGame, MODEGAME::SUBMODE);
    EXPECT_FALSE(Shown(list()));
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(GameSeconds(0.5f, 1.0f));  // the level's clock runs
}

TEST_F(CoreListScreen, AnEntryNothingCanPlayHasNoTileAndTheGridStaysRegular) {
    Build(7, 6);  // Lv7 has no template
    OpenFromHome();
    EXPECT_EQ(Grid(list()->tfContainNormal.get()), "TTTTATT");
    EXPECT_TRUE(Log::Contains("UIMiniGame: no level plays Lv7, its tile is hidden"));
    for (auto& tile : list()->miniGameList)
        EXPECT_NE(tile->TypeMiniGame(), TypeMiniGame::Lv7);
}

TEST_F(CoreListScreen, OpenedOverALevelItPausesItAndClosingResumesIt) {
    Build(3);
    PlayLadder();
    WaitAppeared();
    TapOn(menu()->btnMiniGame.get());
    Frames(2);
    ASSERT_TRUE(Shown(list()));
    GlobalConfig* gc = GlobalConfig::Ins();
    EXPECT_TRUE(gc->isPauseGame);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    LevelController* playing = level();
    ASSERT_NE(playing, nullptr);
    TapOn(list()->btnClose.get());
    Seconds(0.6f);
    EXPECT_FALSE(Shown(list()));
    EXPECT_EQ(level(), playing);
    EXPECT_FALSE(gc->isPauseGame);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(Shown(home()));
}

TEST_F(CoreListScreen, TheGridScrollsWithTheFinger) {
    Build(40);
    OpenFromHome();
    RectTransform* grid = UiObject::Rect(list()->tfContainNormal->gameObject());
    const float start = grid->anchoredPosition().y;
    Drag({{540, 600}, {540, 750}, {540, 900}}, 0.1f);
    Frames(2);
    const float afterDrag = grid->anchoredPosition().y;
    EXPECT_GT(afterDrag, start + 150);
    Seconds(0.5f);  // the fling carries on although game time stands still
    EXPECT_GT(grid->anchoredPosition().y, afterDrag);
}

TEST_F(CoreListScreen, OpenedOverALevelWithTheAdZoneEveryTileCanBeScrolledToAndTapped) {
    ASSERT_NO_FATAL_FAILURE(OpenOverALevelWithAds(16));
    MrecBannerController* zone = MrecBannerController::I();
    ASSERT_TRUE(zone && zone->_isShow);
    ASSERT_TRUE(zone->_mrecBannerZone->activeInHierarchy());
    Vec3 c[4];
    zone->_nativeBannerRect->GetWorldCorners(c);
    const float zoneTop = c[1].y;
    // Scrolled to the end, the last tile stands clear of the zone and takes the tap.
    list()->scrollRect->SetVerticalNormalizedPosition(0);
    Frames(2);
    UIElementMiniGame* last = list()->miniGameList.back().get();
    ASSERT_EQ(last->TypeMiniGame(), TypeMiniGame::Lv16);
    UiObject::Rect(last->gameObject())->GetWorldCorners(c);
    EXPECT_GT(c[0].y, zoneTop) << "the last tile lies under the ad zone";
    TapOn(last);
    Seconds(1.0f);
    EXPECT_EQ(Events("Click_minigame_Lv16"), 1);
}

TEST_F(CoreListScreen, WhenTheAdZoneClosesNoTileMovesUnderTheFinger) {
    ASSERT_NO_FATAL_FAILURE(OpenOverALevelWithAds(40));
    MrecBannerController* zone = MrecBannerController::I();
    ASSERT_TRUE(zone && zone->_isShow);
    list()->scrollRect->SetVerticalNormalizedPosition(0);
    Frames(2);
    RectTransform* last = UiObject::Rect(list()->miniGameList.back()->gameObject());
    auto lastBottom = [last] {
        Vec3 c[4];
        last->GetWorldCorners(c);
        return c[0].y;
    };
    Seconds(0.5f);  // settled at the end
    const float atEnd = lastBottom();
    // The zone closes on its own while the player looks at the end of the list.
    ASSERT_GE(SecondsUntil([zone] { return !zone->_isShow; }, 15), 0);
    Seconds(0.5f);
    EXPECT_NEAR(lastBottom(), atEnd, 0.01f);
    // Scrolled to the top and back, the view reaches down where the zone was.
    list()->scrollRect->SetVerticalNormalizedPosition(1);
    Frames(2);
    list()->scrollRect->SetVerticalNormalizedPosition(0);
    Seconds(0.5f);
    EXPECT_LT(lastBottom(), atEnd - 0.5f);
    EXPECT_FLOAT_EQ(UiObject::Rect(list()->scrollRect->gameObject())->offsetMin().y,
                    UIMiniGame::kViewBottom);
}

TEST_F(CoreListScreen, TheNativeAdPanelOverTheClosingListKeepsTheLevelStopped) {
    ASSERT_NO_FATAL_FAILURE(OpenOverALevelWithAds(16));
    // As on the list's close button: the ad facade opens the native panel (after an
    // interstitial, or in place of one not ready) and the list closes under it at once.
    NativeFullController* native = NativeFullController::I();
    ASSERT_TRUE(native && native->ShowNativeFull());
    list()->Close(0.3f);
    Frames(2);
    EXPECT_EQ(Time::timeScale(), 0) << "the level runs on behind the ad panel";
    const float before = Time::time();
    Seconds(2.0f);
    EXPECT_EQ(Time::time(), before);
    native->HideNativeFull();
    Frames(2);
    EXPECT_EQ(Time::timeScale(), 1);
    Seconds(0.5f);
    EXPECT_FALSE(Shown(list()));
}

TEST_F(CoreListScreen, ClosedWithNoLevelBehindItRestartsTheLadderAlikeOnEveryRun) {
    // The game's random source is seeded per run, so the same steps pick the same game.
    std::vector<TypeMiniGame> picked;
    for (int run = 0; run < 4; ++run) {
        RestartEngine();
        Build(3);
        PlayLadder();
        WaitAppeared();
        TapOn(menu()->btnMiniGame.get());
        Frames(2);
        ASSERT_TRUE(Shown(list()));
        level()->gameObject()->SetActive(false);
        Destroy(level()->gameObject());
        Frames(1);
        ASSERT_FALSE(lm()->lvlCurrObj);
        TapOn(list()->btnClose.get());
        Seconds(0.6f);
        EXPECT_EQ(GlobalConfig::Ins()->modeGame, MODEGAME::COREMODE);
        picked.push_back(GlobalConfig::Ins()->typeMiniGame);
    }
    for (TypeMiniGame t : picked)
        EXPECT_EQ(t, picked.front());
}
