// Rewarded videos: the reward, the defined outcome without one, and the funnel.
#include <filesystem>

#include "engine/sdk/ad_overlay.h"
#include "engine/sdk/analytics.h"
#include "engine/sdk/call_log.h"
#include "engine/sdk/mediation.h"
#include "engine/storage/save_store.h"
#include "services_fixture.h"

using engine::sdk::Mediation;
using engine::sdk::MediationScript;

namespace {
// Runs rewarded requests against a scripted mediation SDK and checks what the caller gets back,
// which funnel events go out and in which order. A request goes through ShowRewarded, two frames
// for the ad to appear or fail, and CloseFullscreenAd, after which the outcome has to be known.
// The fill, reward and display scripts are set before StartAds. The last tests cover a repeated
// SDK start and the interstitial capping time that a closed video restarts.
class ServicesAdsRewarded : public services_test::ServicesTest {};
}  // namespace

TEST_F(ServicesAdsRewarded, OutcomesOfARewardedRequest) {
    enum class Script { Reward, NoReward, NotReady, DisplayFails };
    struct Case {
        const char* what;
        Script script;
        bool designerRemoved = false, savedRemoved = false;
        // Callbacks append their letter, so a second call would show up as "RR" or "RN" instead of
        // passing unnoticed.
        std::string outcome;  // "R" rewarded, "N" no reward, "" nothing yet
        bool video;
        std::vector<std::string> funnel;
    };
    // The shorter funnels in the cases stop where the request stopped: closing early loses only
    // the last event, a failed display the last two, and an ad that is not ready leaves just the
    // call.
    const std::vector<std::string> full = {"rewarded_call_show", "rewarded_available",
                                           "rewarded_ad_displayed", "rewarded_ad_completed"};
    const Case cases[] = {
        {"watched to the end", Script::Reward, false, false, "R", true, full},
        {"closed early",
         Script::NoReward,
         false,
         false,
         "N",
         true,
         {"rewarded_call_show", "rewarded_available", "rewarded_ad_displayed"}},
        {"not ready", Script::NotReady, false, false, "N", false, {"rewarded_call_show"}},
        {"fails to show",
         Script::DisplayFails,
         false,
         false,
         "N",
         false,
         {"rewarded_call_show", "rewarded_available"}},
        {"removed by design", Script::Reward, true, false, "R", false, {}},
        // The saved flag alone does not skip the video.
        {"removed in the save only", Script::Reward, false, true, "R", true, full},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Relaunch();
        engine::SaveStore::DeleteAll();
        // The analytics log is a file on disk, so it is removed here to keep the previous case's
        // events out of this funnel.
        std::filesystem::remove(engine::sdk::Analytics::LogPath());
        if (c.script == Script::NotReady) MediationScript::SetFill(RewardedUnit(), false);
        if (c.script == Script::NoReward) MediationScript::SetReward(RewardedUnit(), false);
        if (c.script == Script::DisplayFails)
            MediationScript::SetDisplayFails(RewardedUnit(), true);
        StartAds();
        // The designer's field grants the reward at once, with no video and no funnel events.
        // RemoveAds, called below, must still leave the video to be watched.
        ads()->removeAds = c.designerRemoved;
        if (c.savedRemoved) ads()->RemoveAds();
        std::string outcome;
        ads()->ShowRewarded([&] { outcome += "R"; }, "skip_level", [&] { outcome += "N"; });
        Frames(2);
        bool video = engine::sdk::AdOverlay::FullscreenShowing();
        EXPECT_EQ(video, c.video);
        if (video) {
            EXPECT_EQ(outcome, "");  // nothing until the player closes it
            CloseFullscreenAd();
        }
        EXPECT_EQ(outcome, c.outcome);
        std::vector<std::string> funnel;
        for (auto& e : Events()) {
            if (e.name.rfind("rewarded_", 0) != 0) continue;
            funnel.push_back(e.name);
            // Analytics gets the caller's placement in every funnel event, although the mediation
            // call is made with an empty one.
            EXPECT_EQ(e.Param("placement"), "skip_level");
        }
        EXPECT_EQ(funnel, c.funnel);
        // The mediation SDK never gets the placement of a rewarded video.
        for (auto& call : engine::sdk::CallLog::Of("mediation")) {
            if (call.name == "ShowRewardedAd") {
                EXPECT_EQ(call.args.at(1), "");
            }
        }
    }
}

TEST_F(ServicesAdsRewarded, FunnelGoesToAttributionFirstThenAnalytics) {
    StartAds();
    ads()->ShowRewarded([] {}, "unlock_theme");
    Frames(2);
    CloseFullscreenAd();
    std::vector<std::string> order;
    // The combined log keeps calls to different SDKs in one sequence, which is what makes their
    // order comparable. Attribution events are taken without a filter, so an extra one of any name
    // would also fail the comparison; analytics events are limited to the rewarded funnel.
    for (auto& call : engine::sdk::CallLog::All()) {
        if (call.sdk == "attribution" && call.name == "SendEvent") order.push_back(call.args.at(0));
        if (call.sdk == "analytics" && call.name == "LogEvent" &&
            call.args.at(0).rfind("rewarded_", 0) == 0)
            order.push_back(call.args.at(0));
    }
    EXPECT_EQ(order, (std::vector<std::string>{
                         "af_rewarded_call_show", "rewarded_call_show", "af_rewarded_available",
                         "rewarded_available", "af_rewarded_ad_displayed", "rewarded_ad_displayed",
                         "af_rewarded_ad_completed", "rewarded_ad_completed"}));
}

TEST_F(ServicesAdsRewarded, SdkReportingItsStartTwiceStillGrantsOneReward) {
    StartAds();
    Mediation::InitializeSdk();  // a second start report, as after a re-initialisation
    Frames(2);
    // One handler after two start reports shows that the second did not subscribe again. With two
    // handlers, a single video could grant its reward twice.
    EXPECT_EQ(Mediation::RewardedEvents().OnAdReceivedReward.Count(), 1u);
    int rewards = 0;
    ads()->ShowRewarded([&] { ++rewards; }, "");
    Frames(2);
    CloseFullscreenAd();
    EXPECT_EQ(rewards, 1);
}

TEST_F(ServicesAdsRewarded, ClosingAVideoRestartsInterstitialCapping) {
    StartAds();
    // Interstitials are allowed in the save, so that switch cannot be what holds the ad back
    // below.
    ads()->SetIsShowInter(true);
    ads()->ShowRewarded([] {}, "");
    Frames(2);
    CloseFullscreenAd();
    int done = 0;
    // Capping is not ignored here (the third argument), so the request completes at once and no
    // interstitial reaches the mediation SDK.
    ads()->ShowInterstitial([&] { ++done; }, "", false, true);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(engine::sdk::CallLog::Count("mediation", "ShowInterstitial"), 0);
}
