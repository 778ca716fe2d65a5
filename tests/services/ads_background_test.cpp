// The interstitial shown when the player comes back from the background.
#include "engine/device/app_lifecycle.h"
#include "engine/sdk/call_log.h"
#include "engine/sdk/remote_config.h"
#include "engine/storage/save_store.h"
#include "services_fixture.h"

using engine::AppLifecycle;
using engine::Clock;
using engine::sdk::CallLog;
using engine::sdk::RemoteConfigScript;

namespace {
// Plays the player's absence by pausing the app lifecycle, moving the clock and resuming, then
// reads the mediation call log to see which interstitials were asked for. StartAds has to come
// first in a test, and SetIsShowInter decides whether the save allows interstitials. The tests
// cover the length of the absence and the switches that hold the ad back, a resume with no pause
// before it, an ad's own pause, and a completion that is still pending when the return ad comes.
class ServicesAdsBackground : public services_test::ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        Clock::Set(engine::DateTime::FromLocal(2026, 5, 1, 12));
    }
    // A frame runs after each pause change, so the pause is handled before the clock moves and the
    // return before the caller reads the log. The clock jumps in one step; no frames are played
    // for the time away.
    void Away(double seconds) {
        AppLifecycle::SetPaused(true);
        Frames(1);
        Clock::Advance(seconds);
        AppLifecycle::SetPaused(false);
        Frames(1);
    }
    std::vector<std::string> ShownPlacements() const {
        std::vector<std::string> out;
        // The placement is the second logged argument. The log spans the whole test, so
        // interstitials shown before the absence are in the list too.
        for (auto& c : CallLog::Of("mediation"))
            if (c.name == "ShowInterstitial") out.push_back(c.args.at(1));
        return out;
    }
};
}  // namespace

TEST_F(ServicesAdsBackground, ReturnShowsAnInterstitialAfterTheRemotePauseTime) {
    struct Case {
        const char* what;
        double away;
        bool switchOff = false, loading = false, removed = false, savedOff = false;
        bool shown;
    };
    // With the remote time at 10, an absence of 10 s shows the ad and 9 s does not, so the limit
    // itself counts as long enough. The blocked cases stay away 60 s, which leaves their one
    // switch as the only reason for no ad.
    for (Case c : {Case{"long enough", 10, false, false, false, false, true},
                   Case{"too short", 9, false, false, false, false, false},
                   Case{"remote switch off", 60, true, false, false, false, false},
                   Case{"loading panel up", 60, false, true, false, false, false},
                   Case{"ads removed", 60, false, false, true, false, false},
                   Case{"interstitials off in the save", 60, false, false, false, true, false}}) {
        SCOPED_TRACE(c.what);
        Relaunch();
        Clock::Set(engine::DateTime::FromLocal(2026, 5, 1, 12));  // the clock goes with the engine
        engine::SaveStore::DeleteAll();
        // Set ahead of StartAds, like the switch below, so the ads start with the remote values
        // already in place.
        RemoteConfigScript::SetRemoteValue("time_pause_to_show_AOA", "10");
        if (c.switchOff) RemoteConfigScript::SetRemoteValue("open_ad_on_off", "false");
        StartAds();
        ads()->SetIsShowInter(!c.savedOff);
        ads()->IsLoading = c.loading;
        if (c.removed) ads()->RemoveAds();
        // Capping does not hold it back.
        ads()->_timeCloseAds = engine::Time::unscaledTime();
        Away(c.away);
        EXPECT_EQ(ShownPlacements(), c.shown
                                         ? std::vector<std::string>{AdsManager::kPlacementSwitchApp}
                                         : std::vector<std::string>{});
    }
}

TEST_F(ServicesAdsBackground, AResumeWithoutAPauseShowsNothing) {
    StartAds();
    ads()->SetIsShowInter(true);
    // The resume is delivered by hand with no pause before it, so there is no absence to measure.
    ads()->OnApplicationPause(false);
    Frames(2);
    EXPECT_TRUE(ShownPlacements().empty());
}

TEST_F(ServicesAdsBackground, AnAdsOwnScreenIsNotAReturnFromTheBackground) {
    StartAds();
    ads()->SetIsShowInter(true);
    ads()->ShowInterstitial(nullptr, "", false, true);
    Frames(2);  // the ad raised the application pause
    // Two minutes pass under the ad, twice the absence that brings up an ad in the next test. The
    // count must stay at one, the ad that was asked for.
    Clock::Advance(120);
    CloseFullscreenAd();
    native()->HideNativeFull();
    Frames(2);
    EXPECT_EQ(ShownPlacements().size(), 1u);
}

TEST_F(ServicesAdsBackground, ReturnInterstitialKeepsTheCallersPendingCompletion) {
    StartAds();
    ads()->SetIsShowInter(true);
    int done = 0;
    ads()->ShowInterstitial([&] { ++done; }, "win_next", false, true);
    Frames(2);
    CloseFullscreenAd();
    ASSERT_TRUE(native()->IsShowNative);
    // Something else gives game time back for a moment (the start-up loader's network watch
    // does), so the next interstitial loads while the panel still holds the caller.
    engine::Time::SetTimeScale(1);
    // The reload waits 0.5 s of game time after the ad closes, so one second at normal scale is
    // enough to have the next ad ready.
    Seconds(1);
    engine::Time::SetTimeScale(0);
    Away(60);
    ASSERT_EQ(ShownPlacements().size(), 2u);
    CloseFullscreenAd();
    // Closing the second ad must neither run nor replace the first caller's completion. It stays
    // at 0 until the native panel closes, then runs once.
    EXPECT_EQ(done, 0);
    native()->HideNativeFull();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}
