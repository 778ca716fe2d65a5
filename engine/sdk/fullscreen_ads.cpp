/*
 * Loads and presents full-screen ads for an ad network, with one shared path per step. Each Load
 * goes through LoadFullscreen, which logs the call and answers its callback with either a new ad
 * or an error. Each Show goes through Present, which checks the ad's state, opens the overlay and
 * reports through the ad's events. Those events go through SdkClock::Post instead of being raised
 * inside Show.
 */
#include "engine/sdk/fullscreen_ads.h"

#include "engine/core/log.h"
#include "engine/sdk/call_log.h"
#include "engine/sdk/overlay_sources.h"
#include "engine/sdk/sdk.h"
#include "engine/sdk/sdk_clock.h"
#include "engine/sdk/settings.h"

namespace engine::sdk {
namespace {
using detail::AdKind;
using detail::kAdNetworkSdk;

const char* KindLabel(AdKind k) {
    switch (k) {
        case AdKind::AppOpen:
            return "App open";
        case AdKind::Interstitial:
            return "Interstitial";
        case AdKind::Rewarded:
            return "Rewarded";
        default:
            return "";
    }
}

// Extras a=1 and b=2, visited in that order, become "a=1;b=2"; no extras give an empty text.
std::string RequestText(const AdRequest& r) {
    std::string s;
    for (auto& [k, v] : r.extras)
        s += (s.empty() ? "" : ";") + k + "=" + v;
    return s;
}

template <class T>
void LoadFullscreen(AdKind kind, const char* call, const std::string& unit, const AdRequest& req,
                    std::function<void(std::shared_ptr<T>, const AdError*)> callback) {
    CallLog::Record(kAdNetworkSdk, call, {unit, RequestText(req)});
    // Decided when the load starts, so a change of fill during the wait does not affect this
    // request.
    bool fill = detail::AdFill(kind, unit);
    auto onError = [callback](const AdError& e) {
        if (callback) callback(nullptr, &e);
    };
    detail::AfterAdLoad(
        kind, unit,
        [kind, unit, fill, callback] {
            if (!callback) return;
            if (!fill) {
                // A local, so the error pointer is good only while the callback runs; a caller
                // that wants it later must copy it.
                AdError e{AdErrorCode::NoFill, "No fill."};
                callback(nullptr, &e);
                return;
            }
            // The ad classes inherit a protected constructor, which make_shared cannot call; this
            // local subclass opens it. Ownership by shared_ptr is also what makes weak_from_this
            // work in Present.
            struct Made : T {
                Made(AdKind k, std::string u, ResponseInfo r) : T(k, std::move(u), std::move(r)) {}
            };
            callback(std::make_shared<Made>(kind, unit, detail::AdResponse(kind)), nullptr);
        },
        onError);
}
}  // namespace

FullscreenAd::FullscreenAd(AdKind kind, std::string unit, ResponseInfo response)
    : kind_(kind), unit_(std::move(unit)), response_(std::move(response)) {}

// True does not promise a show: Present still refuses while another full-screen ad is up.
bool FullscreenAd::CanShowAd() const {
    return !used_ && !destroyed_;
}

void FullscreenAd::Destroy() {
    CallLog::Record(kAdNetworkSdk, "Destroy", {unit_});
    destroyed_ = true;
}

void FullscreenAd::Present(const char* call, std::function<void(const Reward&)> onReward) {
    CallLog::Record(kAdNetworkSdk, call, {unit_});
    // Weak, so pending callbacks do not keep the ad alive. If the game drops it during the show,
    // its events are skipped, but the pause, the resume and the reward still happen.
    std::weak_ptr<FullscreenAd> self = weak_from_this();
    auto fail = [self](AdErrorCode code, const char* message) {
        SdkClock::Post([self, err = AdError{code, message}] {
            if (auto s = self.lock()) s->OnAdFullScreenContentFailed.Invoke(err);
        });
    };
    if (destroyed_) return fail(AdErrorCode::Destroyed, "The ad has been destroyed.");
    if (used_) return fail(AdErrorCode::AdAlreadyUsed, "The ad has already been shown.");
    if (AdOverlay::FullscreenShowing())
        return fail(AdErrorCode::AnotherAdShowing, "Another full-screen ad is showing.");
    // Set after the check for another ad, so an ad refused there can be shown later, and before
    // the display check, so a failed display uses it up.
    used_ = true;
    if (detail::AdDisplayFails(kind_, unit_))
        return fail(AdErrorCode::DisplayFailed, "The ad failed to show.");

    bool reward = kind_ == AdKind::Rewarded && detail::AdGivesReward(unit_);
    AdValue value = detail::AdPaidValue(kind_, unit_);
    detail::FullscreenSpec request;
    request.sdk = kAdNetworkSdk;
    request.unitId = unit_;
    request.detail = KindLabel(kind_);
    request.closeDelay = detail::AdCloseDelay();
    request.onClicked = [self] {
        SdkClock::Post([self] {
            if (auto s = self.lock()) s->OnAdClicked.Invoke();
        });
    };
    request.onClosed = [self, reward, onReward] {
        SdkClock::Post([self, reward, onReward] {
            // Back in front first, so the game's resume handler still sees the ad as up.
            Sdk::RaiseAppPause(false);
            // The reward was decided at show time, but its type and amount are read at close. It
            // is handed over before the closed event.
            if (reward && onReward) {
                onReward({Settings::Text("ad_network.rewarded.reward_type", "reward"),
                          Settings::Number("ad_network.rewarded.reward_amount", 1)});
            }
            if (auto s = self.lock()) s->OnAdFullScreenContentClosed.Invoke();
        });
    };
    detail::OpenFullscreen(std::move(request));
    SdkClock::Post([self, value] {
        Sdk::RaiseAppPause(true);
        // The lock holds the ad through all three events, even if a handler releases the game's
        // last reference.
        if (auto s = self.lock()) {
            s->OnAdFullScreenContentOpened.Invoke();
            s->OnAdImpressionRecorded.Invoke();
            s->OnAdPaid.Invoke(value);
        }
    });
}

void AppOpenAd::Load(const std::string& unit, const AdRequest& request, LoadCallback callback) {
    LoadFullscreen<AppOpenAd>(AdKind::AppOpen, "AppOpenAd.Load", unit, request,
                              std::move(callback));
}
void AppOpenAd::Show() {
    Present("AppOpenAd.Show", nullptr);
}

void InterstitialAd::Load(const std::string& unit, const AdRequest& request,
                          LoadCallback callback) {
    LoadFullscreen<InterstitialAd>(AdKind::Interstitial, "InterstitialAd.Load", unit, request,
                                   std::move(callback));
}
void InterstitialAd::Show() {
    Present("InterstitialAd.Show", nullptr);
}

void RewardedAd::Load(const std::string& unit, const AdRequest& request, LoadCallback callback) {
    LoadFullscreen<RewardedAd>(AdKind::Rewarded, "RewardedAd.Load", unit, request,
                               std::move(callback));
}
void RewardedAd::Show(std::function<void(const Reward&)> onReward) {
    Present("RewardedAd.Show", std::move(onReward));
}

}  // namespace engine::sdk
