// What the launch does with ads and game time for a returning player: the app-open ad's life,
// the return from its screen, and the internet watch beside the other pauses.
#include <fstream>

#include "core/home_panel.h"
#include "core/manager_game.h"
#include "engine/device/network.h"
#include "engine/sdk/ad_overlay.h"
#include "engine/sdk/analytics.h"
#include "engine/sdk/remote_config.h"
#include "engine/storage/save_store.h"
#include "launch_fixture.h"
#include "services/admob_aoa_manager.h"
#include "services/ads_manager.h"
#include "services/google_mobile_ads_controller.h"
#include "services/native_full_controller.h"
#include "services/sdk_auto_initializer.h"

using namespace engine;
using testing_support::ExpectError;

namespace {
class LaunchAds : public LaunchTest {
  protected:
    void SetUp() override {
        LaunchTest::SetUp();
        Settings({{"consent", {{"scenario", "already_known"}}}});
        // A player past the first launch (interstitials on) who accepted the terms.
        SaveStore::Save<bool>(PanelLoading::kFirstOpenGamess, true);
        SaveStore::Save<bool>(AdsManager::kIsShowInter, true);
        SaveStore::Save<bool>(PanelLoading::kConfirmLoading, true);
    }
    void ToHome() {
        ASSERT_TRUE(RunUntil(
            [] {
                if (sdk::AdOverlay::FullscreenShowing()) sdk::AdOverlay::CloseFullscreen();
                return HomeShown();
            },
            15));
    }
    static int AdmobImpressions() {
        std::ifstream in(sdk::Analytics::LogPath());
        int n = 0;
        for (std::string line; std::getline(in, line);)
            if (line.find("ad_impression") != std::string::npos &&
                line.find("Admob") != std::string::npos)
                ++n;
        return n;
    }
};
}  // namespace

TEST_F(LaunchAds, AppOpenAdShowsNearTheEndOfTheBarReportsRevenueAndReloadsAfterClosing) {
    // Returning at once is allowed: only the ad's own screen must not count as a return.
    sdk::RemoteConfigScript::SetRemoteValue("time_pause_to_show_AOA", "0");
    Launch();
    ASSERT_TRUE(RunUntil([] { return Panel() != nullptr; }, 1));
    double start = Time::unscaledTimeAsDouble();
    ASSERT_TRUE(RunUntil([] { return sdk::AdOverlay::FullscreenShowing(); }, 12));
    EXPECT_NEAR(Time::unscaledTimeAsDouble() - start, 8.5, 0.1);
    EXPECT_EQ(Calls("ad_network", "AppOpenAd.Load"), 1);  // loaded once, after consent
    Run(0.2f);
    EXPECT_EQ(AdmobImpressions(), 1);
    EXPECT_TRUE(Log::Contains("App open ad paid "));

    sdk::AdOverlay::CloseFullscreen();
    Run(1.0f);
    EXPECT_EQ(Calls("ad_network", "AppOpenAd.Load"), 2);
    ToHome();

    // Shown again over the home screen (the loading panel no longer keeps the return ad away):
    // coming back from its screen is no return from the background.
    Run(2.0f);
    AdsManager::Instance()->ShowAOA(false);
    ASSERT_TRUE(RunUntil([] { return sdk::AdOverlay::FullscreenShowing(); }, 1));
    Run(1.0f);
    sdk::AdOverlay::CloseFullscreen();
    Run(1.0f);
    EXPECT_FALSE(sdk::AdOverlay::FullscreenShowing());
    EXPECT_FALSE(NativeFullController::I()->IsShowNative);
    EXPECT_EQ(Calls("mediation", "ShowInterstitial"), 0);
    EXPECT_EQ(AdmobImpressions(), 2);
    EXPECT_EQ(Calls("ad_network", "AppOpenAd.Load"), 3);
}

TEST_F(LaunchAds, AppOpenAdExpiresFourHoursAfterItLoaded) {
    ExpectError(AdmobAOAManager::kNotReadyLog);
    Clock::Set(*DateTime::ParseIso("2026-06-01T10:00:00Z"));
    Launch();
    ToHome();
    AdmobAOAManager* aoa = AdmobAOAManager::I();
    ASSERT_TRUE(aoa && aoa->_appOpenAd);  // the one loaded after the launch's ad closed
    struct Case {
        double later;
        bool shows;
    };
    for (Case c : {Case{4 * 3600.0 - 1, true}, Case{4 * 3600.0 + 1, false}}) {
        SCOPED_TRACE(c.later);
        ASSERT_TRUE(RunUntil([aoa] { return aoa->_appOpenAd != nullptr; }, 3));
        Clock::Advance(c.later);
        Log::ClearCaptured();
        AdsManager::Instance()->ShowAOA(false);
        Run(0.2f);
        EXPECT_EQ(sdk::AdOverlay::FullscreenShowing(), c.shows);
        EXPECT_EQ(Log::Contains("App open ad is not ready yet."), !c.shows);
        if (c.shows) sdk::AdOverlay::CloseFullscreen();
        Run(1.0f);
    }
}

TEST_F(LaunchAds, OfflineAtStartHoldsGameTimeUntilTheDeviceIsBack) {
    Settings({{"network", {{"reachability", "offline"}}}});
    Launch();
    Run(2.5f);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    ASSERT_NE(SdkAutoInitializer::Instance(), nullptr);
    EXPECT_TRUE(SdkAutoInitializer::Instance()->IsHoldingGameTime());
    ToHome();  // the launch counts real time, so it is not held
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Network::SetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    ASSERT_TRUE(RunUntil([] { return Time::timeScale() == 1.0f; }, 2.1f));
}

TEST_F(LaunchAds, TheInternetWatchGivesBackOnlyItsOwnPause) {
    Launch();
    ToHome();
    // A level under way, then the device goes offline.
    TapOn(ManagerGame::Existing()->homePanel->btnPlay.get());
    Run(1.0f);
    Network::SetReachability(NetworkReachability::NotReachable);
    ASSERT_TRUE(RunUntil([] { return Time::timeScale() == 0.0f; }, 2.1f));
    // Meanwhile the native panel takes its own pause; back online, it keeps it.
    NativeFullController::I()->ShowNativeFull();
    Network::SetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    Run(4.5f);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_FALSE(SdkAutoInitializer::Instance()->IsHoldingGameTime());
    NativeFullController::I()->HideNativeFull();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // Online, the watch leaves a pause it did not take alone as well.
    NativeFullController::I()->ShowNativeFull();
    Run(4.5f);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    NativeFullController::I()->HideNativeFull();
}

TEST_F(LaunchAds, TheInternetWatchLeavesTheConsentHold) {
    settings_ = nlohmann::json::object();
    Settings({{"consent", {{"scenario", "required"}}}});
    Network::SetReachability(NetworkReachability::NotReachable);
    Launch();
    Run(3.0f);
    Network::SetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    Run(4.5f);
    EXPECT_TRUE(ConsentFormShown());
    EXPECT_TRUE(GoogleMobileAdsController::Instance()->IsHoldingGameTime());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    AnswerConsentForm();
    Run(0.5f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}
