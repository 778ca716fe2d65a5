/*
 * Keeps at most one app open ad, from request to display. AdsManager triggers loading and showing
 * through two static hooks that Awake fills in. A load replaces the ad held before it, and closing
 * a shown ad starts the next load. Replies arrive later through callbacks, so each load carries a
 * token that tells a current reply from an outdated one.
 */
#include "services/admob_aoa_manager.h"

#include "services/ads_manager.h"
#include "services/analytics_manager.h"
#include "services/google_mobile_ads_controller.h"
#include "services/remote_config_control.h"

namespace sdk = engine::sdk;
using engine::Log;

namespace {
constexpr const char* kFormat = "AOA";
constexpr const char* kLoading = "Loading app open ad.";
constexpr const char* kWaitsForStart =
    "App open ad: the ad services have not started yet; it loads once they have.";
constexpr const char* kLoadFailed = "App open ad failed to load an ad with error : ";
constexpr const char* kNullLoad =
    "Unexpected error: App open ad load event fired with  null ad and null error.";
constexpr const char* kLoaded = "App open ad loaded with response : ";
constexpr const char* kShowing = "Showing app open ad.";
constexpr const char* kDestroying = "Destroying app open ad.";
constexpr const char* kImpression = "App open ad recorded an impression.";
constexpr const char* kClicked = "App open ad was clicked.";
constexpr const char* kOpened = "App open ad full screen content opened.";
constexpr const char* kClosed = "App open ad full screen content closed.";
constexpr const char* kShowFailed = "App open ad failed to open full screen content with error : ";

// The pattern must contain both {0} and {1}: a missing one makes find return npos, and replace
// then throws.
std::string Format(const char* pattern, const std::string& a, const std::string& b) {
    std::string s = pattern;
    s.replace(s.find("{0}"), 3, a);
    s.replace(s.find("{1}"), 3, b);
    return s;
}
}  // namespace

void AdmobAOAManager::Awake() {
    instance_ = this;
    // The hooks are static and can outlive this object, so they hold a Ref and do nothing once it
    // is gone.
    engine::Ref<AdmobAOAManager> self(this);
    AdsManager::onLoadAppOpen = [self] {
        if (AdmobAOAManager* m = self.get()) m->LoadAd();
    };
    AdsManager::onShowAppOpen = [self] {
        if (AdmobAOAManager* m = self.get()) m->ShowAd();
    };
}

void AdmobAOAManager::OnDestroy() {
    // If a newer manager has taken over in Awake, the hooks belong to it, and the older one must
    // leave them alone.
    if (instance_.get() != this) return;
    instance_.reset();
    AdsManager::onLoadAppOpen = nullptr;
    AdsManager::onShowAppOpen = nullptr;
}

void AdmobAOAManager::LoadAd() {
    // Before consent is settled no ad may be requested; the AdMob front loads it at its start.
    if (GoogleMobileAdsController::_isInitialized != true) {
        Log::Info(kWaitsForStart);
        return;
    }
    // Drops the held ad even if it was never shown, so none is available until the new load
    // succeeds.
    DestroyAd();
    Log::Info(kLoading);
    const std::string unit =
        RemoteConfigControl::ValueOrDefault(EnumRemoteVarible::OPEN_AD_UNIT_ID).AsString();
    engine::Ref<AdmobAOAManager> self(this);
    // DestroyAd has already raised the token, so each load moves it by two. From 5, this load
    // takes 7 and a second one 9; a late reply carrying 7 no longer matches and is ignored.
    unsigned token = ++loadToken_;
    sdk::AppOpenAd::Load(unit, sdk::AdRequest{},
                         [self, token](std::shared_ptr<sdk::AppOpenAd> ad, const sdk::AdError* e) {
                             AdmobAOAManager* m = self.get();
                             // A later load (or a destroy) replaced this one.
                             if (!m || token != m->loadToken_) return;
                             m->OnLoaded(std::move(ad), e);
                         });
}

void AdmobAOAManager::OnLoaded(std::shared_ptr<sdk::AppOpenAd> ad, const sdk::AdError* error) {
    // After an error nothing is stored, and no retry is started from here.
    if (error) {
        Log::Error(kLoadFailed + error->ToString());
        return;
    }
    if (!ad) {
        Log::Error(kNullLoad);
        return;
    }
    Log::Info(kLoaded + ad->GetResponseInfo().ToString());
    _appOpenAd = ad;
    // The lifetime counts from the moment the ad arrives, not from the request.
    _expireTime = engine::Clock::UtcNow().AddSeconds(TIMEOUT);
    RegisterHandlers(ad);
}

bool AdmobAOAManager::IsAdValid() const {
    // The ad must exist, be showable and not have expired; the null check has to come first.
    return _appOpenAd && _appOpenAd->CanShowAd() && engine::Clock::UtcNow() < _expireTime;
}

void AdmobAOAManager::ShowAd() {
    if (!IsAdValid()) {
        Log::Error(kNotReadyLog);
        return;
    }
    Log::Info(kShowing);
    // While it is up, a return from its screen is no return from the background.
    if (AdsManager* ads = AdsManager::Instance()) ads->_isCanShowAOAWhenBackToGame = false;
    _appOpenAd->Show();
}

void AdmobAOAManager::DestroyAd() {
    // Raised even when no ad is held, so a load still under way is cancelled too.
    ++loadToken_;
    if (!_appOpenAd) return;
    Log::Info(kDestroying);
    _appOpenAd->Destroy();
    _appOpenAd.reset();
}

// Shared by the closed and failed handlers. ShowAd cleared the flag, so it has to be set again on
// both paths or the ad on return from the background would stay blocked.
void AdmobAOAManager::OnClosedOrFailed() {
    // The interstitial capping counts from here, as it does after any full-screen ad.
    if (AdsManager* ads = AdsManager::Instance()) {
        ads->_timeCloseAds = engine::Time::unscaledTime();
        ads->_isCanShowAOAWhenBackToGame = true;
    }
}

void AdmobAOAManager::RegisterHandlers(const std::shared_ptr<sdk::AppOpenAd>& ad) {
    engine::Ref<AdmobAOAManager> self(this);
    // The handler is stored inside the ad, so a shared pointer here would make the ad keep itself
    // alive.
    std::weak_ptr<sdk::AppOpenAd> weak = ad;
    ad->OnAdPaid.Add([weak](const sdk::AdValue& value) {
        auto a = weak.lock();
        // If the ad is already gone, the payment is still reported, with an empty response info.
        sdk::ResponseInfo info = a ? a->GetResponseInfo() : sdk::ResponseInfo{};
        AnalyticsManager::LogAdImpressionAdmob(kFormat, value, &info);
        Log::Info(Format("App open ad paid {0} {1}.", std::to_string(value.valueMicros),
                         value.currencyCode));
    });
    ad->OnAdImpressionRecorded.Add([] { Log::Info(kImpression); });
    ad->OnAdClicked.Add([] { Log::Info(kClicked); });
    ad->OnAdFullScreenContentOpened.Add([] { Log::Info(kOpened); });
    ad->OnAdFullScreenContentClosed.Add([self] {
        Log::Info(kClosed);
        if (AdmobAOAManager* m = self.get()) {
            // The closing time and the flag are settled before the next load begins.
            m->OnClosedOrFailed();
            m->LoadAd();
        }
    });
    ad->OnAdFullScreenContentFailed.Add([self](const sdk::AdError& e) {
        Log::Error(kShowFailed + e.ToString());
        if (AdmobAOAManager* m = self.get()) m->OnClosedOrFailed();
    });
}
