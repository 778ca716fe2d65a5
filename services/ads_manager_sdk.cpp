// The facade's side of the mediation SDK: start-up, format handlers, loads and retries.
#include <algorithm>

#include "engine/device/screen.h"
#include "engine/sdk/attribution.h"
#include "engine/sdk/settings.h"
#include "engine/storage/save_store.h"
#include "services/ads_manager.h"
#include "services/analytics_manager.h"
#include "services/apps_flyer_manager.h"

using engine::Log;
using engine::SaveStore;
using Mediation = engine::sdk::Mediation;

namespace {
constexpr const char* kMaxInitialized = "MAX SDK Initialized";
constexpr const char* kLoadFullAds = "Load Full Ads";
constexpr const char* kLoadFullAdsReady = "Load Full Ads - AdsIsReady - Not Load";
constexpr const char* kRewardedLoaded = "Rewarded ad loaded";
constexpr const char* kRewardedClicked = "Rewarded ad clicked";
constexpr const char* kLoadInterstitialInvoke = "LoadInterstitial";
constexpr const char* kLoadRewardedInvoke = "LoadRewardedAd";
// Passed to Invoke for the first rewarded load and for creating the banner and MREC. The first
// interstitial load does not wait for it.
constexpr float kFormatStartDelay = 0.5f;
constexpr float kReloadDelay = 0.5f;
// Caps the retry wait at 2 to the power 6, which is 64.
constexpr int kMaxRetryExponent = 6;

}  // namespace

// Only prepares the SDK: the start handler, user id and key are in place here, while InitializeSdk
// is left to Init or TryToReInit. The handler must be subscribed before either of them runs,
// because the formats start from that event.
void AdsManager::Awake() {
    instance_ = this;
    subscriptions_.Add(
        this, Mediation::OnSdkInitialized(),
        [](AdsManager& a, const Mediation::SdkConfiguration&) { a.OnSdkInitialized(); });
    Mediation::SetUserId(engine::sdk::Attribution::DeviceId());
    Mediation::SetSdkKey(engine::sdk::Settings::Ids().mediationSdkKey);
}

void AdsManager::Start() {
    _timeCloseAds = -999;
    // Counts this launch in the save store. With nothing saved the load gives 0, so the first
    // launch stores 1.
    SaveStore::Save<int>(kCountOpenGame, SaveStore::Load<int>(kCountOpenGame, 0) + 1);
    _isCanShowAOAWhenBackToGame = true;
    if (onLoadAppOpen) onLoadAppOpen();
}

void AdsManager::OnDestroy() {
    subscriptions_.Clear();
    // A second AdsManager that woke later has already replaced instance_. The comparison keeps the
    // older one's destruction from clearing the newer one's reference.
    if (instance_.get() == this) instance_.reset();
}

void AdsManager::Init() {
    // One start per run; a retry goes through TryToReInit.
    if (initRequested_) return;
    // Also unlocks TryToReInit, which does nothing until this flag is set.
    initRequested_ = true;
    Mediation::InitializeSdk();
}

void AdsManager::TryToReInit() {
    // Only once the ads start-up has allowed the SDK (consent settled); never before.
    if (!initRequested_) return;
    // Asks again only when there is a connection and the SDK is still down. If a start is then
    // reported twice, formatsStarted_ in OnSdkInitialized absorbs the second report.
    if (CheckInternet() && !Mediation::IsInitialized()) Mediation::InitializeSdk();
}

void AdsManager::OnSdkInitialized() {
    Log::Info(kMaxInitialized);
    // The SDK may report its start more than once; handlers and formats start once.
    if (formatsStarted_) return;
    // Set before the work below, so a repeated start event cannot add a second set of handlers,
    // which would run callbacks and log revenue twice.
    formatsStarted_ = true;
    if (AppsFlyerManager* af = AppsFlyerManager::Instance()) af->Init();
    // Revenue handlers go in before any format starts loading, so the first paid impression is
    // already reported.
    RegisterHandlers();
    // _typeAds is a bit set, and a format left out gets neither its own handlers nor a load. With
    // Banner | Inters the value is 3, and 3 & 4 is 0, so StartRewarded is skipped.
    if (HasFlag(_typeAds, TypeAds::Inters)) StartInterstitial();
    if (HasFlag(_typeAds, TypeAds::Rewarded)) StartRewarded();
    if (HasFlag(_typeAds, TypeAds::Banner)) StartBanner();
    if (HasFlag(_typeAds, TypeAds::Mrec)) StartMrec();
}

// One lambda serves all four formats and passes the unit and ad info straight on. It is registered
// for formats switched off in _typeAds too, where no load is started here.
void AdsManager::RegisterHandlers() {
    auto revenue = [](AdsManager&, const std::string& unit, const Mediation::AdInfo& info) {
        AnalyticsManager::LogMaxAdRevenue(unit, info);
    };
    subscriptions_.Add(this, Mediation::InterstitialEvents().OnAdRevenuePaid, revenue);
    subscriptions_.Add(this, Mediation::RewardedEvents().OnAdRevenuePaid, revenue);
    subscriptions_.Add(this, Mediation::BannerEvents().OnAdRevenuePaid, revenue);
    subscriptions_.Add(this, Mediation::MRecEvents().OnAdRevenuePaid, revenue);
}

// ---- interstitial ----

void AdsManager::StartInterstitial() {
    auto& ev = Mediation::InterstitialEvents();
    subscriptions_.Add(this, ev.OnAdLoaded,
                       [](AdsManager& a, const std::string&, const Mediation::AdInfo&) {
                           // A good load ends the run of failures, so the next failure waits 2
                           // again instead of going on from the old count.
                           a._interstitialRetryAttempt = 0;
                       });
    subscriptions_.Add(this, ev.OnAdLoadFailed,
                       [](AdsManager& a, const std::string&, const Mediation::ErrorInfo&) {
                           // The counter goes by reference: ScheduleRetry raises this format's own
                           // count and leaves the rewarded one alone.
                           a.ScheduleRetry(a._interstitialRetryAttempt, kLoadInterstitialInvoke,
                                           &AdsManager::LoadInterstitial);
                       });
    subscriptions_.Add(this, ev.OnAdDisplayed,
                       [](AdsManager& a, const std::string&, const Mediation::AdInfo&) {
                           a.Funnel("inters_displayed", a._intersPlacement);
                       });
    subscriptions_.Add(this, ev.OnAdDisplayFailed,
                       [](AdsManager& a, const std::string&, const Mediation::ErrorInfo&,
                          const Mediation::AdInfo&) {
                           // Nothing was shown, so the waiting callback runs directly, without the
                           // native panel, and _timeCloseAds keeps its old value. The flag is set
                           // first, so the callback already sees it as true.
                           a._isCanShowAOAWhenBackToGame = true;
                           a.RunCallBackInters();
                           a.Invoke(kLoadInterstitialInvoke, kReloadDelay,
                                    [&a] { a.LoadInterstitial(); });
                       });
    subscriptions_.Add(this, ev.OnAdClicked,
                       [](AdsManager&, const std::string&, const Mediation::AdInfo&) {});
    subscriptions_.Add(
        this, ev.OnAdHidden, [](AdsManager& a, const std::string&, const Mediation::AdInfo&) {
            // No panel to close: the waiting callback runs now.
            if (!a.ShowNativeFull()) a.RunCallBackInters();
            // Stamped when the interstitial hides, even if the native panel has just opened. In
            // that case the caller's callback is still waiting and runs when the panel closes.
            a._timeCloseAds = engine::Time::unscaledTime();
            a._isCanShowAOAWhenBackToGame = true;
            a.Invoke(kLoadInterstitialInvoke, kReloadDelay, [&a] { a.LoadInterstitial(); });
        });
    // Comes last, so the loaded and failed handlers are in place before the first request can
    // answer.
    LoadInterstitial();
}

// Every interstitial load passes here: the first one, the reload after a show and the retries. If
// the SDK is not up it returns without scheduling anything, and if an ad is already waiting it
// keeps that one instead of asking for another.
void AdsManager::LoadInterstitial() {
    Log::Info(kLoadFullAds);
    if (!Mediation::IsInitialized()) return;
    if (Mediation::IsInterstitialReady(InterstitialUnit())) {
        Log::Info(kLoadFullAdsReady);
        return;
    }
    Mediation::LoadInterstitial(InterstitialUnit());
}

// ---- rewarded ----

void AdsManager::StartRewarded() {
    // The outcome of a video is settled across several events. A received reward runs the caller's
    // callback and marks it granted, then hiding ends the flow with that mark, while a failed
    // display ends it with no reward. Both endings queue the next load.
    auto& ev = Mediation::RewardedEvents();
    subscriptions_.Add(this, ev.OnAdLoaded,
                       [](AdsManager& a, const std::string&, const Mediation::AdInfo&) {
                           a._rewardedRetryAttempt = 0;
                           Log::Info(kRewardedLoaded);
                       });
    subscriptions_.Add(this, ev.OnAdLoadFailed,
                       [](AdsManager& a, const std::string&, const Mediation::ErrorInfo&) {
                           a.ScheduleRetry(a._rewardedRetryAttempt, kLoadRewardedInvoke,
                                           &AdsManager::LoadRewardedAd);
                       });
    subscriptions_.Add(this, ev.OnAdDisplayed,
                       [](AdsManager& a, const std::string&, const Mediation::AdInfo&) {
                           a.Funnel("rewarded_ad_displayed", a._rewardPlacement);
                       });
    subscriptions_.Add(this, ev.OnAdDisplayFailed,
                       [](AdsManager& a, const std::string&, const Mediation::ErrorInfo&,
                          const Mediation::AdInfo&) {
                           a.Invoke(kLoadRewardedInvoke, kReloadDelay,
                                    [&a] { a.LoadRewardedAd(); });
                           a._isCanShowAOAWhenBackToGame = true;
                           // Ends the flow as not earned, so the caller gets its no-reward answer
                           // instead of waiting for a close event.
                           a.EndReward(false);
                       });
    subscriptions_.Add(this, ev.OnAdClicked,
                       [](AdsManager&, const std::string&, const Mediation::AdInfo&) {
                           Log::Info(kRewardedClicked);
                       });
    subscriptions_.Add(
        this, ev.OnAdReceivedReward,
        [](AdsManager& a, const std::string&, const Mediation::Reward&, const Mediation::AdInfo&) {
            // One reward per video, however often the SDK reports it.
            auto cb = std::move(a._callBackReward);
            // Cleared before the callback is called, since a moved-from std::function has no
            // guaranteed state. Clearing it afterwards would wipe a new callback if cb itself
            // asked for another rewarded video.
            a._callBackReward = nullptr;
            if (cb) {
                // Set before cb runs and read by the hidden handler, which passes it to EndReward
                // to tell an earned video from one closed early.
                a.rewardGranted_ = true;
                cb();
            }
            a._isCanShowAOAWhenBackToGame = true;
            a.Funnel("rewarded_ad_completed", a._rewardPlacement);
        });
    subscriptions_.Add(
        this, ev.OnAdHidden, [](AdsManager& a, const std::string&, const Mediation::AdInfo&) {
            a._timeCloseAds = engine::Time::unscaledTime();
            a.Invoke(kLoadRewardedInvoke, kReloadDelay, [&a] { a.LoadRewardedAd(); });
            a._isCanShowAOAWhenBackToGame = true;
            a.EndReward(a.rewardGranted_);
        });
    Invoke(kLoadRewardedInvoke, kFormatStartDelay, [this] { LoadRewardedAd(); });
}

// Has no readiness check, unlike LoadInterstitial: once the SDK is up, each call goes through to
// it.
void AdsManager::LoadRewardedAd() {
    if (Mediation::IsInitialized()) Mediation::LoadRewardedAd(RewardedUnit());
}

// Shared by both full-screen formats: the caller supplies its own counter, invoke name and load
// method. The count is reset by that format's loaded handler, not here.
void AdsManager::ScheduleRetry(int& attempt, const char* invokeName, void (AdsManager::*load)()) {
    attempt += 1;
    // The count has already been raised, so the first failure waits 2, the second 4 and the sixth
    // 64. From the seventh on, min holds the exponent at 6 and the wait stays 64, which also keeps
    // the shift from overflowing however long loads keep failing.
    float delay = float(1 << std::min(kMaxRetryExponent, attempt));
    Invoke(invokeName, delay, [this, load] { (this->*load)(); });
}

// ---- banner and MREC ----

void AdsManager::StartBanner() {
    // Banner events need no handling here beyond revenue.
    Invoke("CreateBanner", kFormatStartDelay, [this] { CreateBanner(); });
}

// The banner is created first because the settings after it are addressed to that unit.
void AdsManager::CreateBanner() {
    const std::string unit = BannerUnit();
    Mediation::CreateBanner(unit, _defaultBannerPosition);
    Mediation::SetBannerExtraParameter(unit, "adaptive_banner", "false");
    Mediation::SetBannerBackgroundColor(unit, engine::Color::White());
    // The SDK takes the width in density-independent units.
    float density = Mediation::GetScreenDensity();
    // A screen 1080 pixels wide with density 3 gives 360 units. A density of 0 or less counts as
    // 1, which avoids dividing by zero and passes the pixel width as it is.
    Mediation::SetBannerWidth(unit, float(engine::Screen::Width()) / (density > 0 ? density : 1));
    if (_isShowBannerOnLoad) ShowBanner(_defaultBannerPosition);
}

void AdsManager::StartMrec() {
    subscriptions_.Add(this, Mediation::MRecEvents().OnAdLoaded,
                       [](AdsManager& a, const std::string&, const Mediation::AdInfo&) {
                           // Set by the first load and not taken back in these handlers, so a
                           // later failed refresh leaves it true.
                           a._isMrecLoaded = true;
                       });
    Invoke("CreateMRec", kFormatStartDelay, [this] { CreateMrec(); });
}

void AdsManager::CreateMrec() {
    Mediation::CreateMRec(MrecUnit(), _defaultMRECPosition);
}

void AdsManager::LoadMREC() {
    // Before the mediation SDK has started (consent not settled) there is nothing to load from.
    if (!Mediation::IsInitialized()) return;
    // Uses the same creation call as start-up, so the MREC is asked for at the default position
    // again, not at one chosen later through ShowMRec.
    CreateMrec();
}
