// What stands over or beside the screens: the cover check that hides an object under a popup or
// panel, the rating prompt's MREC, the touch-blocking screen, the banner of an enabled object and
// the MREC zone meeting an MREC that is already up.
#include "app/canvas_block_raycast.h"
#include "core/panel_no_internet.h"
#include "core/panel_rating.h"
#include "core/setting.h"
#include "core/ui_mini_game.h"
#include "core/your_object_script.h"
#include "engine/sdk/call_log.h"
#include "engine/sdk/mediation.h"
#include "foundation/ui_manager.h"
#include "services/banner_ads_loader.h"
#include "services/mrec_banner_controller.h"
#include "support/game_driver.h"

using namespace engine;

namespace {

// Builds a one-template scene before each test. MrecUp and BannerUp ask the mediation layer about
// the ad units themselves, so a test sees what is really displayed and not what a game flag
// claims. Tests that use them call StartAds first.
class CoreCovers : public GameDriver {
  protected:
    void SetUp() override {
        GameDriver::SetUp();
        // Set ahead of BuildGame, so the flag already holds while the scene is being built.
        ratingPrompt = true;
        BuildGame({{TypeMiniGame::Lv3}});
    }
    bool MrecUp() const { return sdk::MediationScript::IsAdViewVisible(ads()->MrecUnit()); }
    bool BannerUp() const { return sdk::MediationScript::IsAdViewVisible(ads()->BannerUnit()); }
};

// Each row pairs one switch of the component with a function that opens and closes the cover it
// stands for, and the loop puts all of them through the same sequence.
TEST_F(CoreCovers, TheCoverCheckHidesItsObjectOnlyUnderTheCoversItWatches) {
    struct Cover {
        const char* what;
        // A pointer to member lets the one loop flip a different switch of the same component
        // through check->*c.check.
        bool YourObjectScript::*check;
        std::function<void(bool open)> set;
    };
    auto activate = [](GameObject* g, bool open) { g->SetActive(open); };
    const Cover covers[] = {
        {"settings", &YourObjectScript::isCheckPopupSetting,
         [](bool open) {
             if (open)
                 UIManager::Ins()->OpenUI<Setting>();
             else
                 UIManager::Ins()->CloseUI<Setting>();
         }},
        {"list", &YourObjectScript::isCheckPopupMinGame,
         [&](bool open) { activate(hub()->panelListGame->gameObject(), open); }},
        {"rating", &YourObjectScript::isCheckPopupRatting,
         [&](bool open) { activate(GlobalConfig::Ins()->panelRating->gameObject(), open); }},
        {"no internet", &YourObjectScript::isCheckPopupNoInternet,
         [&](bool open) { activate(GlobalConfig::Ins()->noInternet.get(), open); }},
        {"completion", &YourObjectScript::isCheckGameWin,
         [&](bool open) { activate(hub()->panelWinCamera->gameObject(), open); }},
        {"loss", &YourObjectScript::isCheckGameLose,
         [&](bool open) { activate(hub()->panelLose->gameObject(), open); }},
    };
    // The list screen counts as open once the screen manager holds it.
    UIManager::Ins()->InitOnGame<UIMiniGame>(hub()->panelListGame.get());
    hub()->panelListGame->gameObject()->SetActive(false);
    GameObject* watcher = GameObject::Create("Watcher");
    auto* check = watcher->AddComponent<YourObjectScript>();
    // The hidden object is separate from the watcher, so switching it off leaves the watcher's own
    // object active and able to bring it back.
    check->objHide = GameObject::Create("Hint");
    for (const Cover& c : covers) {
        SCOPED_TRACE(c.what);
        // A switch left off ignores its cover.
        c.set(true);
        Frames(1);
        EXPECT_TRUE(check->objHide->activeSelf());
        // The cover is already open here, so the switch is the one thing that changes between the
        // two checks.
        check->*c.check = true;
        Frames(1);
        EXPECT_FALSE(check->objHide->activeSelf());
        c.set(false);
        Frames(2);
        EXPECT_TRUE(check->objHide->activeSelf());
        // Off again, so that the next row is tested with its own switch alone.
        check->*c.check = false;
    }
}

// Follows one full swap: banner up, prompt shown with the MREC in its place, prompt hidden and the
// banner back.
TEST_F(CoreCovers, TheRatingPromptShowsTheMrecAtTheBottomCentreInPlaceOfTheBanner) {
    StartAds();
    ads()->ShowBanner();
    // Without a visible banner at the start, its absence under the prompt would prove nothing.
    ASSERT_TRUE(BannerUp());
    GlobalConfig::Ins()->PanelRating()->Show();
    Frames(1);
    EXPECT_TRUE(MrecUp());
    EXPECT_FALSE(BannerUp());
    std::string position;
    // Each match overwrites the last, so the most recent placement is compared. With no such call
    // the string stays empty and the check below fails.
    for (auto& c : sdk::CallLog::Of("mediation"))
        if (c.name == "UpdateMRecPosition") position = c.args.back();
    EXPECT_EQ(position, "BottomCenter");
    // The prompt's card stands clear above it (MREC pixels measured from the bottom here).
    Vec3 k[4];
    UiObject::Rect(GlobalConfig::Ins()->PanelRating()->transform()->Find("Card"))
        ->GetWorldCorners(k);
    // Corner 0 gives the lower edge of the card, which has to lie higher than the MREC is tall.
    EXPECT_GT(k[0].y, ads()->GetMRecPixelSize().y);
    Shot("rating-mrec");
    GlobalConfig::Ins()->PanelRating()->Hide();
    Frames(1);
    EXPECT_FALSE(MrecUp());
    EXPECT_TRUE(BannerUp());
}

// The same tap is made twice, with the blocking screen open and then closed. The second one proves
// that the button works, so the first can have failed only because of the block.
TEST_F(CoreCovers, TheBlockingScreenStopsTapsUntilItCloses) {
    CanvasBlockRaycast* block = UIManager::Ins()->OpenUI<CanvasBlockRaycast>();
    ASSERT_NE(block, nullptr);
    Frames(1);
    TapOn(home()->btnSetting.get());
    Seconds(0.4f);
    EXPECT_FALSE(UIManager::Ins()->IsOpened<Setting>());
    UIManager::Ins()->CloseUI<CanvasBlockRaycast>();
    Frames(1);
    TapOn(home()->btnSetting.get());
    Seconds(0.4f);
    EXPECT_TRUE(UIManager::Ins()->IsOpened<Setting>());
}

TEST_F(CoreCovers, AnEnabledBannerLoaderShowsTheBanner) {
    StartAds();
    // Hidden first, so a banner seen later must come from the loader.
    ads()->HideBanner();
    GameObject* g = GameObject::Create("Banner");
    // The component is added while its object is inactive, which makes SetActive(true) the moment
    // it becomes enabled. No frame runs before the checks, so the banner has to follow the switch
    // at once in both directions.
    g->SetActive(false);
    g->AddComponent<BannerAdsLoader>();
    g->SetActive(true);
    EXPECT_TRUE(BannerUp());
    g->SetActive(false);
    EXPECT_FALSE(BannerUp());
}

TEST_F(CoreCovers, TheZoneStartedWhileAnMrecIsUpStandsDownAndTheBannerCanReturn) {
    StartAds();
    MrecBannerController* zone = MrecBannerController::I();
    // The MREC goes up before the zone is asked to show, since the order is what is tested: the
    // zone must leave its own flag down and the MREC already showing must stay.
    ads()->ShowMrecCustom();
    zone->ShowBannerNoCapping();
    Frames(1);
    EXPECT_FALSE(zone->_isShow);
    EXPECT_TRUE(MrecUp());
    // The MREC's screen goes and brings the banner back: nothing keeps it away.
    ads()->HideMRec();
    ads()->ShowBanner();
    EXPECT_TRUE(BannerUp());
}

}  // namespace
