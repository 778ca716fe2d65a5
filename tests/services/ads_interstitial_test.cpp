// The interstitial gate, capping, the native panel after the ad, the fake interstitial and
// load retries, driven through the mediation stand-in.

#include "engine/sdk/ad_overlay.h"
#include "engine/sdk/analytics.h"
#include "engine/sdk/call_log.h"
#include "engine/sdk/mediation.h"
#include "engine/sdk/remote_config.h"
#include "engine/storage/save_store.h"
#include "services_fixture.h"

using engine::SaveStore;
using engine::Time;
using engine::sdk::MediationScript;
using engine::sdk::RemoteConfigScript;

namespace {
class ServicesAdsInterstitial : public services_test::ServicesTest {
  protected:
    // Interstitial funnel events since the last ClearEvents().
    std::vector<std::string> Funnel() const {
        std::vector<std::string> out;
        auto names = EventNames();
        for (size_t i = mark_; i < names.size(); ++i)
            if (names[i].rfind("inters_", 0) == 0) out.push_back(names[i]);
        return out;
    }
    void ClearEvents() { mark_ = EventNames().size(); }
    size_t mark_ = 0;
    // Times (game seconds) at which the interstitial was asked to load, over `seconds`.
    std::vector<double> LoadTimes(float seconds) {
        std::vector<double> out;
        int seen = SdkCalls("mediation", "LoadInterstitial");
        double end = Time::timeAsDouble() + seconds;
        while (Time::timeAsDouble() < end) {
            Frames(1, 0.05f);
            int now = SdkCalls("mediation", "LoadInterstitial");
            for (; seen < now; ++seen)
                out.push_back(Time::timeAsDouble());
        }
        return out;
    }
};

const std::vector<std::string> kThroughAvailable = {
    "inters_call_show", "inters_passed_capping_time", "inters_available"};
}  // namespace

TEST_F(ServicesAdsInterstitial, GateSwitchesCappingAndTheCoreFlag) {
    struct Case {
        const char* what;
        bool remoteSwitch = true, saved = true, win = false, insideCapping = false;
        bool ignoreCapping = false, removed = false, ignoreRate = false;
        bool shown = false;
        std::vector<std::string> funnel;
        bool winLeft = false;
    };
    const std::vector<std::string> called = {"inters_call_show"};
    const Case cases[] = {
        {.what = "first of the run", .shown = true, .funnel = kThroughAvailable},
        {.what = "switched off in the save", .saved = false},
        {.what = "remote switch off", .remoteSwitch = false},
        {.what = "inside capping", .insideCapping = true, .funnel = called},
        {.what = "inside capping, ignored",
         .insideCapping = true,
         .ignoreCapping = true,
         .shown = true,
         .funnel = kThroughAvailable},
        {.what = "core flag passes save and capping once",
         .saved = false,
         .win = true,
         .insideCapping = true,
         .shown = true,
         .funnel = kThroughAvailable},
        {.what = "core flag, remote switch off",
         .remoteSwitch = false,
         .win = true,
         .shown = true,
         .funnel = kThroughAvailable},
        {.what = "core flag, ads removed",
         .win = true,
         .removed = true,
         .funnel = called,
         .winLeft = true},
        {.what = "ads removed, capping ignored",
         .ignoreCapping = true,
         .removed = true,
         .funnel = called},
        {.what = "music slot gate ignores the save",
         .saved = false,
         .ignoreRate = true,
         .shown = true,
         .funnel = kThroughAvailable},
        {.what = "music slot gate ignores the core flag",
         .win = true,
         .insideCapping = true,
         .ignoreRate = true,
         .funnel = called,
         .winLeft = true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Relaunch();
        SaveStore::DeleteAll();
        RemoteConfigScript::SetRemoteValue("inter_ad_on_off", c.remoteSwitch ? "true" : "false");
        StartAds();
        ads()->SetIsShowInter(c.saved);
        if (c.removed) ads()->RemoveAds();
        bool win = c.win;
        AdsManager::isShowInterWin = [&win] { return win; };
        AdsManager::clearShowInterWin = [&win] { win = false; };
        if (c.insideCapping) ads()->_timeCloseAds = Time::unscaledTime() - 1;
        ClearEvents();
        int shows = SdkCalls("mediation", "ShowInterstitial");
        int done = 0;
        auto cb = [&done] { ++done; };
        if (c.ignoreRate)
            ads()->ShowInterstitialIgnoreRate(cb, "slot", c.ignoreCapping, true);
        else
            ads()->ShowInterstitial(cb, "slot", c.ignoreCapping, true);

        EXPECT_EQ(SdkCalls("mediation", "ShowInterstitial") - shows, c.shown ? 1 : 0);
        EXPECT_EQ(done, c.shown ? 0 : 1);  // a shown ad completes later, a skipped one at once
        EXPECT_EQ(Funnel(), c.funnel);
        EXPECT_EQ(win, c.winLeft);
        if (c.shown) {
            CloseFullscreenAd();
            ASSERT_TRUE(native()->IsShowNative);
            native()->HideNativeFull();
            EXPECT_EQ(done, 1);
        }
        AdsManager::isShowInterWin = nullptr;
        AdsManager::clearShowInterWin = nullptr;
    }
}

TEST_F(ServicesAdsInterstitial, ShownAdCompletesWhenTheNativePanelClosesAndRestartsCapping) {
    StartAds();
    ads()->SetIsShowInter(true);
    int done = 0;
    ads()->ShowInterstitial([&done] { ++done; }, "home_play", false, true);
    Frames(2);
    EXPECT_TRUE(engine::sdk::AdOverlay::FullscreenShowing());
    EXPECT_EQ(Funnel().back(), "inters_displayed");
    CloseFullscreenAd();
    // The native panel follows the ad; game time stands still and the caller still waits.
    EXPECT_TRUE(native()->IsShowNative);
    EXPECT_TRUE(native()->_nativeFull->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(done, 0);
    Seconds(3);
    EXPECT_EQ(done, 0);
    native()->HideNativeFull();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Time::timeScale(), 1.0f);

    // Inside the 30 s capping time the next request completes at once without an ad.
    Seconds(1);
    int shows = SdkCalls("mediation", "ShowInterstitial");
    ads()->ShowInterstitial([&done] { ++done; }, "", false, true);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(SdkCalls("mediation", "ShowInterstitial"), shows);
    EXPECT_FALSE(native()->IsShowNative);
    // Once it has passed, the reloaded ad shows again.
    Seconds(29.5f);
    ads()->ShowInterstitial([&done] { ++done; }, "", false, true);
    EXPECT_EQ(SdkCalls("mediation", "ShowInterstitial"), shows + 1);
    EXPECT_EQ(done, 2);
}

TEST_F(ServicesAdsInterstitial, NoAdReadyNativePanelStandsInAndCountsForCapping) {
    MediationScript::SetFill(InterUnit(), false);
    StartAds();
    ads()->SetIsShowInter(true);
    ClearEvents();
    int done = 0;
    ads()->ShowInterstitial([&done] { ++done; }, "lose_retry", false, true);
    // The panel opens and the caller goes on in the same call.
    EXPECT_TRUE(native()->IsShowNative);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Funnel(),
              (std::vector<std::string>{"inters_call_show", "inters_passed_capping_time"}));
    EXPECT_EQ(SdkCalls("mediation", "ShowInterstitial"), 0);
    native()->HideNativeFull();
    EXPECT_EQ(done, 1);
    // The next leaving button inside the capping time is not held up by another panel.
    ads()->ShowInterstitial([&done] { ++done; }, "", false, true);
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(native()->IsShowNative);
}

TEST_F(ServicesAdsInterstitial, FakeInterstitialOverTheNativePanel) {
    MediationScript::SetFill(InterUnit(), false);
    StartAds();
    ASSERT_TRUE(ads()->IsMrecLoaded());
    ads()->SetIsShowInter(true);
    ads()->_isShowMRECWhenIntersFailed = true;
    int done = 0;
    ads()->ShowInterstitial([&done] { ++done; }, "", false, true);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(ads()->_panelIntersFake->activeSelf());
    EXPECT_FALSE(ads()->_btnCloseMrecFake->activeSelf());
    EXPECT_TRUE(MediationScript::IsAdViewVisible(services_test::kMrecUnit));
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // The close button comes after 5 s of real time, game time standing still.
    Seconds(4.8f);
    EXPECT_FALSE(ads()->_btnCloseMrecFake->activeSelf());
    Seconds(0.4f);
    EXPECT_TRUE(ads()->_btnCloseMrecFake->activeSelf());

    ads()->CloseIntersFake_OnClick();
    EXPECT_FALSE(ads()->_panelIntersFake->activeSelf());
    EXPECT_FALSE(MediationScript::IsAdViewVisible(services_test::kMrecUnit));
    // The native panel underneath still holds game time.
    EXPECT_EQ(Time::timeScale(), 0.0f);
    native()->HideNativeFull();
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(ServicesAdsInterstitial, NoFillReloadsWithGrowingDelayInGameTime) {
    MediationScript::SetFill(InterUnit(), false);
    StartServices();  // consent known: the ads start-up starts the SDK on its first frame
    auto times = LoadTimes(260);  // the first load at the SDK's start, then the retries
    ASSERT_GE(times.size(), 8u);
    const double expected[] = {2, 4, 8, 16, 32, 64, 64};
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(times[i + 1] - times[i], expected[i], 0.11);
    }
    // While game time stands still, the pending reload waits.
    int before = SdkCalls("mediation", "LoadInterstitial");
    Time::SetTimeScale(0);
    Seconds(100, 0.05f);
    EXPECT_EQ(SdkCalls("mediation", "LoadInterstitial"), before);
    Time::SetTimeScale(1);
    Seconds(65, 0.05f);
    EXPECT_EQ(SdkCalls("mediation", "LoadInterstitial"), before + 1);
}

TEST_F(ServicesAdsInterstitial, ALoadedAdResetsTheRetryDelay) {
    MediationScript::SetFill(InterUnit(), false);
    StartAds();
    LoadTimes(20);  // four failed loads: the next wait is 16 s
    MediationScript::SetFill(InterUnit(), true);
    ASSERT_TRUE(eng().StepUntil(
        [&] { return engine::sdk::Mediation::IsInterstitialReady(InterUnit()); }, 20));
    ads()->SetIsShowInter(true);
    MediationScript::SetFill(InterUnit(), false);
    ads()->ShowInterstitial(nullptr, "", false, true);
    Frames(2);
    CloseFullscreenAd();
    native()->HideNativeFull();
    auto times = LoadTimes(5);
    ASSERT_EQ(times.size(), 2u);  // the reload 0.5 s after closing, then the first retry
    EXPECT_NEAR(times[1] - times[0], 2, 0.11);
}

TEST_F(ServicesAdsInterstitial, AFailedDisplayRunsTheCallbackAndReloadsHalfASecondLater) {
    MediationScript::SetDisplayFails(InterUnit(), true);
    StartAds();
    ads()->SetIsShowInter(true);
    int done = 0;
    int loads = SdkCalls("mediation", "LoadInterstitial");
    ads()->ShowInterstitial([&done] { ++done; }, "", false, true);
    ASSERT_TRUE(eng().StepUntil([&done] { return done > 0; }, 0.2f));
    const double failedAt = Time::timeAsDouble();
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(engine::sdk::AdOverlay::FullscreenShowing());
    EXPECT_FALSE(native()->IsShowNative);  // no native panel after an ad that never showed
    ASSERT_TRUE(
        eng().StepUntil([&] { return SdkCalls("mediation", "LoadInterstitial") > loads; }, 2.0f));
    EXPECT_NEAR(Time::timeAsDouble() - failedAt, 0.5, 0.05);
    Seconds(1.0f);
    EXPECT_EQ(done, 1);
}
