#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/sdk/ad_network.h"
#include "engine/sdk/ad_overlay.h"
#include "engine/sdk/banner_view.h"
#include "engine/sdk/fullscreen_ads.h"
#include "engine/sdk/native_ad.h"
#include "engine/sdk/settings.h"
#include "sdk_fixture.h"

using testing_support::ExpectError;

namespace {
using namespace engine::sdk;

// Keeps what the callbacks report in members, so a test can look at it after the callback has
// returned. The callbacks capture the fixture itself, so they must not outlive the test.
class SdkAdNetwork : public sdk_test::SdkTest {
  protected:
    void SetUp() override {
        SdkTest::SetUp();
        // Goes into the same list as the ad events from Watch(), so a test can see that the pause
        // comes before "opened" and the resume before "closed".
        Sdk::onAppPause = [this](bool paused) { events.push_back(paused ? "pause" : "resume"); };
    }
    void Init() {
        // A null status means the start failed. The status is copied because the tests read it
        // after the callback is over.
        AdNetwork::Initialize([this](const AdNetwork::InitializationStatus* s) {
            status = s ? *s : AdNetwork::InitializationStatus{};
            initAnswered = true;
            initOk = s != nullptr;
        });
        // Waits the configured latency and a little more, so the answer has arrived by the check.
        // A failed ASSERT leaves only Init(), not the test that called it.
        Run(Settings::Number("ad_network.init_latency", 0) + 0.1);
        ASSERT_TRUE(initAnswered);
    }
    // Works for ad types whose static Load takes a unit, a request and a callback with the ad and
    // an error. The network must already be started, and the answer must come within the 0.6
    // seconds run here, since the callback writes to locals of this function.
    template <class T>
    std::shared_ptr<T> LoadNow(const std::string& unit) {
        AdNetworkScript::SetLoadLatency(unit, 0.5);
        std::shared_ptr<T> ad;
        T::Load(unit, AdRequest{}, [&](std::shared_ptr<T> a, const AdError* e) {
            EXPECT_EQ(e, nullptr);
            ad = a;
        });
        Run(0.6);
        return ad;
    }
    // Must be called before Show(), or the first events are missed. "pause" and "resume" are not
    // added here; they come from the app hook set in SetUp().
    void Watch(FullscreenAd& ad) {
        ad.OnAdFullScreenContentOpened.Add([this] { events.push_back("opened"); });
        ad.OnAdImpressionRecorded.Add([this] { events.push_back("impression"); });
        ad.OnAdPaid.Add([this](const AdValue& v) {
            events.push_back("paid");
            paid = v;
        });
        ad.OnAdFullScreenContentClosed.Add([this] { events.push_back("closed"); });
        ad.OnAdFullScreenContentFailed.Add([this](const AdError&) { events.push_back("failed"); });
    }

    bool initAnswered = false, initOk = false;
    AdNetwork::InitializationStatus status;
    std::vector<std::string> events;
    AdValue paid;
};

using Events = std::vector<std::string>;

TEST_F(SdkAdNetwork, InitialiseReportsTheAdapterStatusMap) {
    Init();
    EXPECT_TRUE(initOk);
    EXPECT_TRUE(AdNetwork::IsInitialized());
    ASSERT_FALSE(status.adapters.empty());
    // The adapters reported must match the configured ones in number, so none is dropped or
    // invented.
    EXPECT_EQ(status.adapters.size(), Settings::At("ad_network.adapters").size());
    for (auto& [name, a] : status.adapters) {
        SCOPED_TRACE(name);
        EXPECT_EQ(a.state, AdNetwork::AdapterStatus::State::Ready);
    }
}

TEST_F(SdkAdNetwork, FailedStartAnswersNullAndFailsWaitingLoads) {
    ExpectError("ad network: start failed (scripted)");
    AdNetworkScript::SetInitFails(true);
    const AdError* seen = nullptr;
    bool answered = false;
    AdError copy;
    // Asked for before the start, so the request waits. When the start fails it has to be answered
    // with an error and not left hanging.
    AppOpenAd::Load("aoa-unit", {}, [&](std::shared_ptr<AppOpenAd> ad, const AdError* e) {
        answered = true;
        EXPECT_EQ(ad, nullptr);
        // The error is copied while the callback runs. The pointer kept in seen is only compared
        // with null later and never followed.
        if (e) copy = *e;
        seen = e;
    });
    Init();
    EXPECT_FALSE(initOk);
    EXPECT_FALSE(AdNetwork::IsInitialized());
    EXPECT_TRUE(answered);
    EXPECT_NE(seen, nullptr);
    EXPECT_EQ(copy.code, AdErrorCode::NotInitialized);

    AdNetworkScript::SetInitFails(false);  // a later call may try again
    // Init() asserts this flag, and the first answer left it true; without the reset the second
    // call would pass even if no answer came.
    initAnswered = false;
    Init();
    EXPECT_TRUE(initOk);
}

TEST_F(SdkAdNetwork, AppOpenLoadedBeforeStartWaitsThenShowsWithPauseAndPaidEvent) {
    const std::string unit = "aoa-unit";
    AdNetworkScript::SetLoadLatency(unit, 0.5);
    AdNetworkScript::SetRevenueMicros(unit, 12345);
    std::shared_ptr<AppOpenAd> ad;
    AppOpenAd::Load(unit, {}, [&](std::shared_ptr<AppOpenAd> a, const AdError*) { ad = a; });
    // Two seconds is four times the load latency, so a missing ad here is due to the start and not
    // to a slow load.
    Run(2);
    EXPECT_EQ(ad, nullptr) << "waits for the start";
    Init();
    Run(0.6);
    ASSERT_NE(ad, nullptr);
    ASSERT_TRUE(ad->CanShowAd());
    EXPECT_FALSE(ad->GetResponseInfo().responseId.empty());
    ASSERT_TRUE(ad->GetResponseInfo().loadedAdapterResponseInfo);
    EXPECT_EQ(ad->GetResponseInfo().loadedAdapterResponseInfo->adSourceName,
              Settings::Text("ad_network.ad_source_name"));

    Watch(*ad);
    ad->Show();
    Drain();
    // The app is paused before the ad reports itself open, and the payment follows the impression
    // it belongs to.
    EXPECT_EQ(events, (Events{"pause", "opened", "impression", "paid"}));
    EXPECT_EQ(paid.valueMicros, 12345);
    EXPECT_EQ(paid.currencyCode, Settings::Text("ad_network.currency"));
    EXPECT_STREQ(AdValue::PrecisionName(paid.precision),
                 Settings::Text("ad_network.precision").c_str());
    EXPECT_FALSE(ad->CanShowAd()) << "an ad shows once";
    EXPECT_TRUE(AdOverlay::FullscreenShowing());

    ASSERT_TRUE(AdOverlay::CloseFullscreen());
    Drain();
    EXPECT_EQ(events, (Events{"pause", "opened", "impression", "paid", "resume", "closed"}));

    // A spent ad must report the failure through its event and put nothing on the screen, so a
    // game waiting for an answer still gets one.
    ad->Show();
    Drain();
    EXPECT_EQ(events.back(), "failed");
    EXPECT_FALSE(AdOverlay::FullscreenShowing());
}

TEST_F(SdkAdNetwork, RewardedAdGrantsTheRewardBeforeClosing) {
    Init();
    const std::string unit = Settings::Ids().adNetworkSampleRewardedUnit;
    // The same run with and without the reward. Only the "reward" entry may differ, and it belongs
    // after "resume" and before "closed", so a game can decide what was earned by the time the ad
    // closes.
    for (bool reward : {true, false}) {
        SCOPED_TRACE(reward);
        events.clear();
        AdNetworkScript::SetReward(unit, reward);
        // A fresh ad each time round, because an ad can be shown only once.
        auto ad = LoadNow<RewardedAd>(unit);
        ASSERT_NE(ad, nullptr);
        Watch(*ad);
        ad->Show([&](const Reward& r) {
            events.push_back("reward");
            EXPECT_EQ(r.type, Settings::Text("ad_network.rewarded.reward_type"));
        });
        Drain();
        AdOverlay::CloseFullscreen();
        Drain();
        Events want = {"pause", "opened", "impression", "paid", "resume"};
        if (reward) want.push_back("reward");
        want.push_back("closed");
        EXPECT_EQ(events, want);
    }
}

TEST_F(SdkAdNetwork, NoFillAndDroppedAdsAreSafe) {
    Init();
    AdNetworkScript::SetFill("inter", false);
    // With no latency the answer is due at once, so Drain() is enough and no time has to pass.
    AdNetworkScript::SetLoadLatency("inter", 0);
    std::optional<AdErrorCode> code;
    InterstitialAd::Load("inter", {}, [&](std::shared_ptr<InterstitialAd> ad, const AdError* e) {
        EXPECT_EQ(ad, nullptr);
        if (e) code = e->code;
    });
    Drain();
    EXPECT_EQ(code, AdErrorCode::NoFill);

    AdNetworkScript::SetFill("inter", true);
    auto ad = LoadNow<InterstitialAd>("inter");
    ASSERT_NE(ad, nullptr);
    ad->Show();
    // Watch() was not called on this ad, so the list holds only the app's pause and resume. The
    // overlay has to stay closable without the game's pointer, or the app would remain paused.
    ad.reset();  // the game lets go of the ad while it is up
    Drain();
    EXPECT_EQ(events, Events{"pause"});
    AdOverlay::CloseFullscreen();
    Drain();
    EXPECT_EQ(events, (Events{"pause", "resume"})) << "the game still gets its resume";
}

TEST_F(SdkAdNetwork, BannerViewLoadsShownUnlessHiddenAndHonoursCollapsible) {
    Init();
    const std::string unit = Settings::Ids().adNetworkSampleBannerUnit;
    AdNetworkScript::SetLoadLatency(unit, 0.2);
    auto banner = std::make_unique<BannerView>(unit, AdSize::AnchoredAdaptive(AdSize::kFullWidth),
                                               AdPosition::Bottom);
    int loaded = 0, paidCount = 0;
    banner->OnBannerAdLoaded.Add([&] { ++loaded; });
    banner->OnAdPaid.Add([&](const AdValue&) { ++paidCount; });

    banner->LoadAd(AdRequest{}.AddExtra("collapsible", "bottom"));
    // Called while the load is still under way: the banner must remember it, finish loading and
    // stay off the screen.
    banner->Hide();  // it loads hidden
    Run(0.3);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(banner->IsCollapsible());
    EXPECT_TRUE(AdOverlay::Visible().empty());
    EXPECT_EQ(paidCount, 0) << "no impression while hidden";

    // The impression is recorded when the banner first becomes visible and not when it loads, so
    // the count goes from 0 to 1 here.
    banner->Show();
    Drain();
    auto visible = AdOverlay::Visible();
    ASSERT_EQ(visible.size(), 1u);
    EXPECT_EQ(visible[0].kind, OverlayKind::Banner);
    // A banner at the bottom has y = 0, so y is measured upwards from the lower edge of the
    // screen.
    EXPECT_FLOAT_EQ(visible[0].rect.y, 0);
    EXPECT_NEAR(visible[0].rect.width, 1080, 3);
    EXPECT_EQ(paidCount, 1);

    // A plain request on the same view: the collapsible state belongs to the loaded banner and
    // must not linger from the previous one.
    banner->LoadAd(AdRequest{});
    Run(0.3);
    EXPECT_FALSE(banner->IsCollapsible());
    EXPECT_EQ(paidCount, 2) << "each new banner shown records its impression";

    banner->Destroy();
    EXPECT_TRUE(AdOverlay::Visible().empty());
    banner->LoadAd(AdRequest{});  // harmless on a destroyed view
    banner.reset();
    // Time runs past the load latency after the view is gone, so an answer that was still pending
    // would arrive now and must not touch it.
    Run(0.3);
}

TEST_F(SdkAdNetwork, NativeAdHasTextsTexturesAndRecordsItsImpressionOnRegistration) {
    Init();
    const std::string unit = "native-unit";
    AdNetworkScript::SetLoadLatency(unit, 0.2);
    AdNetworkScript::SetRevenueMicros(unit, 777);
    NativeAdLoader loader(unit);
    std::shared_ptr<NativeAd> ad;
    int impressions = 0;
    loader.OnNativeAdLoaded.Add([&](std::shared_ptr<NativeAd> a) { ad = a; });
    loader.OnNativeAdImpression.Add([&] { ++impressions; });
    loader.LoadAd(AdRequest{});
    Run(0.3);
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ad->GetHeadlineText(), Settings::Text("ad_network.native.headline"));
    EXPECT_EQ(ad->GetCallToActionText(), Settings::Text("ad_network.native.call_to_action"));
    EXPECT_EQ(ad->GetAdvertiserText(), Settings::Text("ad_network.native.advertiser"));
    for (auto img :
         {ad->GetIconTexture(), ad->GetAdChoicesLogoTexture(), ad->GetImageTextures().at(0)}) {
        ASSERT_NE(img, nullptr);
        EXPECT_FALSE(img->Empty());
        // Four bytes per pixel with no padding between rows. The check below takes the lowest byte
        // of a packed pixel as its alpha.
        EXPECT_EQ(img->rgba.size(), size_t(img->width) * img->height * 4);
        EXPECT_EQ(img->PixelAt(0, 0) & 0xff, 0xffu) << "opaque";
    }
    int64_t paidMicros = 0;
    // Added before any object is registered, since registration is what triggers the impression
    // and its payment.
    ad->OnPaidEvent.Add([&](const AdValue& v) { paidMicros = v.valueMicros; });

    // A null object is refused and must not count as a registration, so no impression follows.
    EXPECT_FALSE(ad->RegisterIconImageGameObject(nullptr));
    Drain();
    EXPECT_EQ(impressions, 0);
    auto* icon = engine::GameObject::Create("Icon");
    auto* headline = engine::GameObject::Create("Headline");
    EXPECT_TRUE(ad->RegisterIconImageGameObject(icon));
    EXPECT_TRUE(ad->RegisterHeadlineTextGameObject(headline));
    Drain();
    // Two objects were registered but the ad counts once, so the impression belongs to the ad and
    // not to each part of it.
    EXPECT_EQ(impressions, 1);
    EXPECT_EQ(paidMicros, 777);
}

}  // namespace
