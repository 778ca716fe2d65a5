/*
 * Tests ad mediation from initialisation through loading, showing and closing, by recording the
 * events it raises and inspecting the overlays it draws. The fixture writes pause, interstitial
 * and rewarded events into one list, so a test can compare their order across sources. Answers
 * arrive through a queue: Run lets scripted latency pass, and Drain delivers what is already due.
 * Full-screen ads have to be loaded before each show, while banners and MRECs can be shown first
 * and appear once loaded.
 */
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/sdk/ad_overlay.h"
#include "engine/sdk/call_log.h"
#include "engine/sdk/mediation.h"
#include "engine/sdk/settings.h"
#include "sdk_fixture.h"

using ::testing::HasSubstr;
using testing_support::ExpectError;

namespace {
using engine::sdk::AdOverlay;
using engine::sdk::CallLog;
using engine::sdk::Mediation;
using engine::sdk::MediationScript;
using engine::sdk::OverlayKind;
using engine::sdk::Sdk;
using engine::sdk::Settings;

// The helpers build on each other: Hook records events, Init brings the SDK up, and LoadReady
// leaves one ad loaded with an empty event list. Tests usually call the last two in that order
// before they show anything.
class SdkMediation : public sdk_test::SdkTest {
  protected:
    void SetUp() override {
        SdkTest::SetUp();
        inter = Settings::Ids().mediationInterstitialUnit;
        rewarded = Settings::Ids().mediationRewardedUnit;
        banner = Settings::Ids().mediationBannerUnit;
        Hook();
    }

    // Has to be called again after NewRun, as the rewarded test does. The exact lists compared
    // there hold because the earlier handlers are gone by then; with both sets attached, each ad
    // event would be recorded twice.
    void Hook() {
        Sdk::onAppPause = [this](bool paused) { events.push_back(paused ? "pause" : "resume"); };
        Watch(Mediation::InterstitialEvents(), "inter");
        Watch(Mediation::RewardedEvents(), "rewarded");
    }

    // Attaches recorders that write entries such as "inter.displayed". The tag is captured by
    // value because the handlers outlive this call; they also hold the fixture pointer, so they
    // must not fire after the test has ended.
    void Watch(Mediation::FullscreenEvents& e, std::string tag) {
        auto add = [this, tag](const char* name) {
            return [this, tag, name](const std::string&, const Mediation::AdInfo&) {
                events.push_back(tag + "." + name);
            };
        };
        e.OnAdLoaded.Add(add("loaded"));
        e.OnAdDisplayed.Add(add("displayed"));
        e.OnAdHidden.Add(add("hidden"));
        e.OnAdClicked.Add(add("clicked"));
        // Keeps a copy of the ad info for later checks. Both ad kinds share this field and
        // lastError, so each holds the most recent report from either.
        e.OnAdRevenuePaid.Add([this, tag](const std::string&, const Mediation::AdInfo& info) {
            events.push_back(tag + ".revenue");
            lastRevenue = info;
        });
        e.OnAdLoadFailed.Add([this, tag](const std::string&, const Mediation::ErrorInfo& err) {
            events.push_back(tag + ".load_failed");
            lastError = err.code;
        });
        e.OnAdDisplayFailed.Add([this, tag](const std::string&, const Mediation::ErrorInfo& err,
                                            const Mediation::AdInfo&) {
            events.push_back(tag + ".display_failed");
            lastError = err.code;
        });
        e.OnAdReceivedReward.Add(
            [this, tag](const std::string&, const Mediation::Reward&, const Mediation::AdInfo&) {
                events.push_back(tag + ".reward");
            });
    }

    void Init() {
        // The key has to be set first, since InitializeSdk refuses to start without one.
        Mediation::SetSdkKey(Settings::Ids().mediationSdkKey);
        Mediation::InitializeSdk();
        Run(Settings::Number("mediation.init_latency", 0) + 0.1);
        // A failing ASSERT here ends the helper only, and the calling test carries on.
        ASSERT_TRUE(Mediation::IsInitialized());
    }

    void LoadReady(const std::string& unit, bool isRewarded) {
        // 0.5 s of latency against the 0.6 s run below, so the load is finished when readiness is
        // checked.
        MediationScript::SetLoadLatency(unit, 0.5);
        isRewarded ? Mediation::LoadRewardedAd(unit) : Mediation::LoadInterstitial(unit);
        Run(0.6);
        ASSERT_TRUE(isRewarded ? Mediation::IsRewardedAdReady(unit)
                               : Mediation::IsInterstitialReady(unit));
        // Drops the load event, so that a test's list starts with what its show call raises.
        events.clear();
    }

    std::string inter, rewarded, banner;
    // Banner and MREC events are not recorded here; tests that need them add handlers of their
    // own.
    std::vector<std::string> events;
    Mediation::AdInfo lastRevenue;
    Mediation::ErrorCode lastError{};
};

using Events = std::vector<std::string>;

TEST_F(SdkMediation, ScriptedNoFillThenFillAnswersAfterTheLatency) {
    Init();
    events.clear();
    MediationScript::SetFill(inter, false);
    MediationScript::SetLoadLatency(inter, 1.0);
    Mediation::LoadInterstitial(inter);
    Drain();
    EXPECT_TRUE(events.empty()) << "the answer waits for the latency, never inside the call";
    // 0.9 s is just short of the 1 s latency, and the next 0.2 s passes it, which brackets the
    // moment of the answer.
    Run(0.9);
    EXPECT_TRUE(events.empty());
    Run(0.2);
    EXPECT_EQ(events, Events{"inter.load_failed"});
    EXPECT_EQ(lastError, Mediation::ErrorCode::NoFill);
    EXPECT_FALSE(Mediation::IsInterstitialReady(inter));

    MediationScript::SetFill(inter, true);
    Mediation::LoadInterstitial(inter);
    // The latency set earlier still applies, so 1.1 s covers this load too. The list was not
    // cleared and therefore shows both attempts.
    Run(1.1);
    EXPECT_EQ(events, (Events{"inter.load_failed", "inter.loaded"}));
    EXPECT_TRUE(Mediation::IsInterstitialReady(inter));
}

TEST_F(SdkMediation, FullscreenShowRaisesPauseThenResumeAroundTheOverlay) {
    Init();
    LoadReady(inter, false);
    MediationScript::SetRevenue(inter, 0.05);
    Mediation::ShowInterstitial(inter, "Btn_TapToStart");
    Drain();
    // The game is paused before the ad reports itself displayed; on closing, resume likewise comes
    // before hidden.
    EXPECT_EQ(events, (Events{"pause", "inter.displayed", "inter.revenue"}));
    EXPECT_EQ(lastRevenue.placement, "Btn_TapToStart");
    EXPECT_EQ(lastRevenue.adUnitIdentifier, inter);
    EXPECT_EQ(lastRevenue.adFormat, "INTER");
    EXPECT_EQ(lastRevenue.networkName, Settings::Text("mediation.network_name"));
    EXPECT_DOUBLE_EQ(lastRevenue.revenue, 0.05);
    EXPECT_FALSE(Mediation::IsInterstitialReady(inter)) << "a shown ad is used up";

    auto visible = AdOverlay::Visible();
    ASSERT_EQ(visible.size(), 1u);
    // Refers into the vector that is assigned again further down, so it must not be used after
    // that point. The button's centre is copied out for the later taps.
    const auto& ad = visible[0];
    EXPECT_EQ(ad.kind, OverlayKind::Fullscreen);
    EXPECT_EQ(ad.label, "Test ad");
    EXPECT_FALSE(ad.closeButtonShown);
    EXPECT_NEAR(ad.countdown, Settings::Number("mediation.close_delay", 5), 1e-6);

    // Until the countdown ends the close button's place is part of the ad.
    engine::Vec2 close = ad.closeButton.Center();
    EXPECT_TRUE(AdOverlay::Tap(close));
    Drain();
    EXPECT_TRUE(AdOverlay::FullscreenShowing());
    // A tap on the button's place during the countdown counts as a click on the ad and does not
    // close it.
    EXPECT_EQ(events.back(), "inter.clicked");
    // Takes the click out again, so that the final comparison shows the plain order of a show and
    // a close.
    events.pop_back();

    Run(Settings::Number("mediation.close_delay", 5));
    visible = AdOverlay::Visible();
    ASSERT_EQ(visible.size(), 1u);
    EXPECT_TRUE(visible[0].closeButtonShown);
    EXPECT_FLOAT_EQ(visible[0].countdown, 0);
    EXPECT_TRUE(AdOverlay::Tap(close));
    // The overlay goes away within the tap, while resume and hidden are delivered by the Drain
    // that follows.
    EXPECT_FALSE(AdOverlay::FullscreenShowing());
    Drain();
    EXPECT_EQ(events,
              (Events{"pause", "inter.displayed", "inter.revenue", "resume", "inter.hidden"}));
    EXPECT_TRUE(AdOverlay::Visible().empty());
    EXPECT_FALSE(AdOverlay::Tap(close)) << "with nothing up, taps belong to the game";
}

TEST_F(SdkMediation, TapOnTheAdBodyClicksIt) {
    Init();
    LoadReady(inter, false);
    Mediation::ShowInterstitial(inter);
    Drain();
    events.clear();
    // The middle of a 1080 by 1920 screen, well inside a full-screen ad.
    EXPECT_TRUE(AdOverlay::Tap({540, 960}));
    Drain();
    EXPECT_EQ(events, Events{"inter.clicked"});
    EXPECT_TRUE(AdOverlay::FullscreenShowing());
}

TEST_F(SdkMediation, RewardedShowWithAndWithoutReward) {
    struct Case {
        bool reward;
        Events afterClose;
    };
    for (const Case& c : {Case{true, {"resume", "rewarded.reward", "rewarded.hidden"}},
                          Case{false, {"resume", "rewarded.hidden"}}}) {
        SCOPED_TRACE(c.reward ? "reward" : "no reward");
        // Each row starts a fresh run, so no loaded ad or scripted reward carries over. The
        // handlers must be attached again before Init and the load.
        NewRun();
        Hook();
        Init();
        LoadReady(rewarded, true);
        MediationScript::SetReward(rewarded, c.reward);
        Mediation::ShowRewardedAd(rewarded);
        Drain();
        EXPECT_EQ(events, (Events{"pause", "rewarded.displayed", "rewarded.revenue"}));
        events.clear();
        // Closes the ad with no time passed since the show, so this test does not depend on the
        // close countdown.
        ASSERT_TRUE(AdOverlay::CloseFullscreen());
        Drain();
        // The reward arrives after the game resumes and before the ad reports itself hidden;
        // without a reward just that one entry is missing.
        EXPECT_EQ(events, c.afterClose);
    }
}

TEST_F(SdkMediation, ShowThatCannotHappenFailsWithoutPause) {
    Init();
    events.clear();
    Mediation::ShowInterstitial(inter);  // nothing loaded
    Drain();
    // There is no pause entry: a game that stops on pause would otherwise wait for a resume that
    // never comes.
    EXPECT_EQ(events, Events{"inter.display_failed"});
    EXPECT_EQ(lastError, Mediation::ErrorCode::NotReady);

    LoadReady(inter, false);
    MediationScript::SetDisplayFails(inter, true);
    Mediation::ShowInterstitial(inter);
    Drain();
    EXPECT_EQ(events, Events{"inter.display_failed"});
    EXPECT_EQ(lastError, Mediation::ErrorCode::DisplayFailed);
    EXPECT_FALSE(AdOverlay::FullscreenShowing());
    EXPECT_FALSE(Mediation::IsInterstitialReady(inter)) << "a failed show uses the ad up";

    // The failure setting has to be lifted before the next show, and the ad loaded again because
    // the failed show used it up.
    MediationScript::SetDisplayFails(inter, false);
    LoadReady(inter, false);
    LoadReady(rewarded, true);
    Mediation::ShowInterstitial(inter);
    Mediation::ShowRewardedAd(rewarded);
    Drain();
    // The second show is refused while the first ad is up. It adds a failure but no second pause.
    EXPECT_EQ(events,
              (Events{"pause", "inter.displayed", "inter.revenue", "rewarded.display_failed"}));
    EXPECT_EQ(lastError, Mediation::ErrorCode::AlreadyShowing);
    EXPECT_TRUE(Mediation::IsRewardedAdReady(rewarded)) << "a refused show keeps the ad";
}

TEST_F(SdkMediation, CallsBeforeInitReportErrorsAndNeverInitialiseWithoutKey) {
    ExpectError(HasSubstr("mediation: LoadInterstitial before InitializeSdk"));
    ExpectError(HasSubstr("mediation: ShowInterstitial before InitializeSdk"));
    ExpectError(HasSubstr("mediation: CreateBanner before InitializeSdk"));
    ExpectError("mediation: InitializeSdk without an SDK key (SetSdkKey first)");
    Mediation::LoadInterstitial(inter);
    Mediation::ShowInterstitial(inter, "p");
    Mediation::CreateBanner(banner, Mediation::Position::BottomCenter);
    int bannerFailures = 0;
    // Added after CreateBanner and still in time, because the failure is queued and not raised
    // until the Drain below.
    Mediation::BannerEvents().OnAdLoadFailed.Add(
        [&](const std::string&, const Mediation::ErrorInfo& e) {
            if (e.code == Mediation::ErrorCode::NotInitialized) ++bannerFailures;
        });
    Drain();
    // Early calls also answer through the ordinary failure events, so game code waiting for a load
    // or a show is not left hanging.
    EXPECT_EQ(events, (Events{"inter.load_failed", "inter.display_failed"}));
    EXPECT_EQ(lastError, Mediation::ErrorCode::NotInitialized);
    EXPECT_EQ(bannerFailures, 1);
    // One message each for the load, the show and the banner creation.
    EXPECT_EQ(engine::Log::Count("before InitializeSdk"), 3);
    EXPECT_FALSE(Mediation::IsInterstitialReady(inter));

    Mediation::InitializeSdk();  // no key set
    // Gives an initialisation that had wrongly begun time to finish and be noticed.
    Run(5);
    EXPECT_FALSE(Mediation::IsInitialized());
    EXPECT_TRUE(engine::Log::Contains("InitializeSdk without an SDK key"));
}

TEST_F(SdkMediation, InitialisationEventArrivesOnceAfterLatency) {
    int inits = 0;
    Mediation::OnSdkInitialized().Add([&](const Mediation::SdkConfiguration& c) {
        EXPECT_TRUE(c.isSuccessfullyInitialized);
        ++inits;
    });
    Mediation::SetSdkKey(Settings::Ids().mediationSdkKey);
    Mediation::SetUserId("");
    Mediation::InitializeSdk();
    Mediation::InitializeSdk();  // while pending: ignored
    Drain();
    EXPECT_FALSE(Mediation::IsInitialized());
    Run(Settings::Number("mediation.init_latency", 0) + 0.1);
    // Also proves that the handler ran, since the check inside it would pass unnoticed if it were
    // never called.
    EXPECT_EQ(inits, 1);
    // The ignored second call is still recorded, as is the test's own IsInitialized query; another
    // query before this point would change the list.
    EXPECT_EQ(CallLog::Names("mediation"),
              (std::vector<std::string>{"SetSdkKey", "SetUserId", "InitializeSdk", "InitializeSdk",
                                        "IsInitialized"}));
}

TEST_F(SdkMediation, BannerAndMrecAreDrawnWhereAskedOnceLoaded) {
    Init();
    const std::string mrec = "mrec-unit-from-remote";
    int bannerRevenue = 0;
    Mediation::BannerEvents().OnAdRevenuePaid.Add(
        [&](const std::string&, const Mediation::AdInfo&) { ++bannerRevenue; });
    MediationScript::SetLoadLatency(banner, 0.5);
    MediationScript::SetLoadLatency(mrec, 0.5);

    Mediation::CreateBanner(banner, Mediation::Position::BottomCenter);
    Mediation::SetBannerBackgroundColor(banner, engine::Color::White());
    Mediation::SetBannerWidth(banner, 1080);  // wider than the screen: kept on screen
    // Showing before the load has finished is allowed: the request is remembered, and the banner
    // appears when the load completes.
    Mediation::ShowBanner(banner);
    Drain();
    EXPECT_TRUE(AdOverlay::Visible().empty()) << "nothing is drawn before the load";
    Run(0.6);

    const float density = Mediation::GetScreenDensity();
    auto visible = AdOverlay::Visible();
    ASSERT_EQ(visible.size(), 1u);
    EXPECT_EQ(visible[0].kind, OverlayKind::Banner);
    EXPECT_FLOAT_EQ(visible[0].rect.x, 0);
    // Overlay rectangles count y upwards from the bottom of the screen, so a banner at the bottom
    // starts at 0.
    EXPECT_FLOAT_EQ(visible[0].rect.y, 0);
    EXPECT_FLOAT_EQ(visible[0].rect.width, 1080);
    // Heights are given in dp and drawn in pixels: at a density of 2, 50 dp would be 100 pixels.
    EXPECT_FLOAT_EQ(visible[0].rect.height, 50 * density);
    EXPECT_EQ(bannerRevenue, 1);

    // The MREC placed by a point in dp from the top-left corner, as the game computes it.
    Mediation::CreateMRec(mrec, Mediation::Position::Centered);
    // Replaces the centred position given at creation.
    Mediation::UpdateMRecPosition(mrec, 20, 100);
    Mediation::ShowMRec(mrec);
    Run(0.6);
    visible = AdOverlay::Visible();
    ASSERT_EQ(visible.size(), 2u);
    EXPECT_EQ(visible[1].kind, OverlayKind::Mrec);
    EXPECT_FLOAT_EQ(visible[1].rect.x, 20 * density);
    EXPECT_FLOAT_EQ(visible[1].rect.width, 300 * density);
    // The dp point counts down from the top while the rectangle counts up, so the top edge is
    // compared. At a density of 2, 100 dp from the top would put it at 1920 - 200 = 1720.
    EXPECT_FLOAT_EQ(visible[1].rect.y + visible[1].rect.height, 1920 - 100 * density);

    Mediation::UpdateMRecPosition(mrec, Mediation::Position::Centered);
    // The move shows at once, with no Run or Drain: the centre lies at half of 1920.
    EXPECT_FLOAT_EQ(AdOverlay::Visible()[1].rect.Center().y, 960);

    Mediation::HideBanner(banner);
    Mediation::ShowBanner(banner);
    Drain();
    EXPECT_EQ(bannerRevenue, 1) << "revenue once per loaded banner, not per show";
    Mediation::HideMRec(mrec);
    // Hiding is tracked per ad unit, so the banner stays visible when the MREC goes.
    EXPECT_FALSE(MediationScript::IsAdViewVisible(mrec));
    EXPECT_TRUE(MediationScript::IsAdViewVisible(banner));

    // Showing a unit that was never created leaves a log message and does not create it.
    Mediation::ShowMRec("never-created");
    EXPECT_TRUE(engine::Log::Contains("which was never created"));
}

TEST_F(SdkMediation, BannerTapClicksIt) {
    Init();
    int clicks = 0;
    Mediation::BannerEvents().OnAdClicked.Add(
        [&](const std::string&, const Mediation::AdInfo&) { ++clicks; });
    MediationScript::SetLoadLatency(banner, 0);
    Mediation::CreateBanner(banner, Mediation::Position::TopCenter);
    Mediation::ShowBanner(banner);
    Run(0.1);
    // With y counted upwards, 20 is near the bottom, far from a banner at the top, so the tap is
    // left to the game.
    EXPECT_FALSE(AdOverlay::Tap({540, 20})) << "the bottom of the screen is the game's";
    // 20 units below the top edge of the 1920 high screen, which falls on the banner.
    EXPECT_TRUE(AdOverlay::Tap({540, 1900}));
    Drain();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
