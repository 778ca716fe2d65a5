// The no-internet overlay: offline it opens (when the remote switch allows it) and holds game
// time, the MREC and the room taps; online again it gives back only what it took.
#include "core/panel_no_internet.h"
#include "core/panel_rating.h"
#include "core/setting.h"
#include "engine/device/launcher.h"
#include "engine/device/network.h"
#include "engine/sdk/call_log.h"
#include "engine/sdk/mediation.h"
#include "engine/sdk/remote_config.h"
#include "foundation/holds.h"
#include "foundation/ui_manager.h"
#include "support/game_driver.h"
#include "support/rooms_probe.h"

using namespace engine;

namespace {

// Each test switches the network with Offline and Online and then checks what the overlay holds:
// the time scale, the MREC and, with a probe in place, the room taps. The panel pointer belongs to
// the scene built last, so a test that calls BuildGame again has to look it up again.
class CoreNoInternet : public GameDriver {
  protected:
    void SetUp() override {
        GameDriver::SetUp();
        BuildGame({{TypeMiniGame::Lv3}});
        panel = FindObjectOfType<PanelNoInternet>();
        ASSERT_NE(panel, nullptr);
    }
    // The overlay reacts to the network while frames run, so two frames pass before a test looks
    // at the result. Online does the same.
    void Offline() {
        Network::SetReachability(NetworkReachability::NotReachable);
        Frames(2);
    }
    void Online() {
        Network::SetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        Frames(2);
    }
    // Tells whether the parts are on screen, which is not the same as _isShow: during the closing
    // animation _isShow is already false while this is still true.
    bool Up() const { return panel->_content->activeInHierarchy(); }
    // Asks the mediation what is visible and does not rely on the game's own flags.
    bool MrecUp() const { return sdk::MediationScript::IsAdViewVisible(ads()->MrecUnit()); }
    // Keeps the last argument of the latest UpdateMRecPosition call. The result is empty when
    // there was no such call or it had no arguments.
    std::string LastMrecPosition() const {
        std::string last;
        for (auto& c : sdk::CallLog::Of("mediation"))
            if (c.name == "UpdateMRecPosition") last = c.args.empty() ? "" : c.args.back();
        return last;
    }
    PanelNoInternet* panel = nullptr;
};

TEST_F(CoreNoInternet, TheTestMachinesOwnNetworkNeverReachesTheGame) {
    // Every reading fresh: a machine without a network (a bare CI box) would show here.
    Network::SetRecheckSeconds(0);
    PlayLadder(0);
    WaitAppeared();
    Seconds(2);
    EXPECT_FALSE(Up());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(Network::IsReachable());
}

TEST_F(CoreNoInternet, OfflineItHoldsTimeMrecAndRoomsAndOnlineItGivesThemBack) {
    auto* rooms = GameObject::Create("Rooms")->AddComponent<RoomsProbe>();
    // The probe stands in the hub before the network drops, so it records the lock from the first
    // opening.
    hub()->panelBuildHome = rooms;
    StartAds();
    ads()->ShowMrecCustom();
    ASSERT_TRUE(MrecUp());
    Offline();
    ASSERT_TRUE(Up());
    EXPECT_TRUE(panel->_content1->activeInHierarchy());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_FALSE(MrecUp());
    // Exactly one entry: staying offline over several frames must not lock the rooms again. The
    // pair {true, false} checked after Online shows the same for the two further seconds offline.
    EXPECT_EQ(rooms->locks, std::vector<bool>{true});
    EXPECT_TRUE(GlobalConfig::Ins()->noInternet->activeInHierarchy());
    // Still offline a while later: it stays.
    Seconds(2.0f);
    EXPECT_TRUE(Up());
    // Its button asks for the Wi-Fi settings.
    TapOn(panel->_btnOk.get());
    ASSERT_FALSE(Launcher::Opened().empty());
    EXPECT_EQ(Launcher::Opened().back(), Launcher::Action(SettingsScreen::Wifi));

    Online();
    // Time, the MREC and the rooms come back as soon as closing starts, while the parts stay up
    // until the animation ends.
    EXPECT_FALSE(panel->_isShow);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(MrecUp());
    EXPECT_TRUE(ads()->IsMrecCustomShow());
    EXPECT_EQ(rooms->locks, (std::vector<bool>{true, false}));
    EXPECT_EQ(panel->_anim->currentState(), PanelNoInternet::kStateClose);
    Seconds(0.5f);  // its closing animation, then the parts go
    EXPECT_FALSE(Up());
    EXPECT_FALSE(panel->_content1->activeInHierarchy());
}

TEST_F(CoreNoInternet, WithTheRemoteSwitchOffNothingOpens) {
    // Set before StartAds, so that the value is already there when the services start.
    sdk::RemoteConfigScript::SetRemoteValue("offline_play_on_off", "false");
    StartAds();
    Offline();
    // A full second, so that an overlay opening late would be caught too.
    Seconds(1.0f);
    EXPECT_FALSE(Up());
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(CoreNoInternet, OfflineAgainDuringTheClosingAnimationOpensItAfresh) {
    StartAds();
    ads()->ShowMrecCustom();
    Offline();
    Online();
    ASSERT_TRUE(MrecUp());
    Frames(3);  // the outro is playing
    Offline();
    // Longer than the 0.5 s within which an outro finishes. If the end of the interrupted one
    // still took effect, it would hide the reopened overlay by now.
    Seconds(1.0f);
    EXPECT_TRUE(panel->_isShow);
    EXPECT_TRUE(Up());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_FALSE(MrecUp());
    EXPECT_EQ(panel->_anim->currentState(), PanelNoInternet::kStateOpen);
    Online();
    Seconds(0.5f);
    EXPECT_FALSE(Up());
    // One Online is enough for time to run again, so opening twice must not leave a second hold
    // behind.
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(MrecUp());
}

TEST_F(CoreNoInternet, BackOnlineUnderTheSettingsPopupTimeStaysAsThePopupLeftIt) {
    StartAds();
    TapOn(home()->btnSetting.get());
    Seconds(0.4f);
    ASSERT_TRUE(UIManager::Ins()->IsOpened<Setting>());
    Offline();
    ASSERT_TRUE(Up());
    Online();
    // Both the popup and the overlay paused the game. The overlay gives back its own hold, so time
    // stays at 0 until the popup closes and releases the other.
    EXPECT_EQ(Time::timeScale(), 0.0f);  // the popup's own pause
    UIManager::Ins()->GetUI<Setting>()->OnClicekedButtonClose();
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(CoreNoInternet, BackOnlineUnderTheRatingPromptTheMrecReturnsAtTheBottomCentre) {
    // Set before BuildGame so that the scene is built with the prompt. SetUp has already built one
    // without it, hence the second build and the fresh panel lookup.
    ratingPrompt = true;
    BuildGame({{TypeMiniGame::Lv3}});
    panel = FindObjectOfType<PanelNoInternet>();
    StartAds();
    ads()->ShowMrecCustom();
    Offline();
    GlobalConfig::Ins()->PanelRating()->Show();
    Frames(2);
    ASSERT_TRUE(PanelRating::_isShow);
    // Takes the MREC away before the network returns, so that the one seen after Online was shown
    // again by the closing overlay and was not simply left over.
    ads()->HideMRec();  // the overlay stands over the prompt
    Online();
    EXPECT_TRUE(MrecUp());
    EXPECT_EQ(LastMrecPosition(), "BottomCenter");
}

}  // namespace
