/*
 * Shows a collapsible AdMob banner for a few seconds, then gives the place back to the mediation
 * banner of AdsManager, and keeps one interstitial and one rewarded ad. Init has to run before an
 * interstitial loads or a banner refresh goes on; it also hooks into the collapsible loader, whose
 * load results switch between the two banners. _isBannerShowing says whether a banner is wanted,
 * _isCollapsibleShow whether the collapsible one has its turn. Full-screen ads arrive in load
 * callbacks and are stored only after a successful load.
 */
#include "services/admob_manager.h"

#include "engine/sdk/ad_network.h"
#include "engine/sdk/settings.h"
#include "services/admob_aoa_manager.h"
#include "services/ads_manager.h"
#include "services/remote_config_control.h"

namespace sdk = engine::sdk;
using engine::Log;
using K = EnumRemoteVarible;

namespace {
constexpr const char* kRequestAds = "REQUEST ADS";
constexpr const char* kShowCollapBanner = "ShowCollapBanner";
constexpr const char* kShowCollap = "ShowCollap";
constexpr const char* kDelayHandBack = "DelayHideBannerCollapShowBannerMax";
constexpr const char* kHandBack = "HideBannerCollapShowBannerMax";
constexpr const char* kShowBannerNormal = "ShowBannerNormal";

// The two full-screen formats share their log lines but for the format's name.
struct Lines {
    const char* name;
    std::string Line(const char* rest) const { return std::string(name) + rest; }
};
constexpr Lines kInter{"Interstitial"};
constexpr Lines kRewarded{"Rewarded"};

// The handlers outlive this call, so l and onClosed are captured by value. An empty onClosed is
// allowed and skipped.
template <class Ad>
void RegisterFullscreen(const std::shared_ptr<Ad>& ad, const Lines& l,
                        std::function<void()> onClosed) {
    ad->OnAdPaid.Add([l](const sdk::AdValue& v) {
        Log::Info(l.Line(" ad paid ") + std::to_string(v.valueMicros) + " " + v.currencyCode + ".");
    });
    ad->OnAdImpressionRecorded.Add([l] { Log::Info(l.Line(" ad recorded an impression.")); });
    ad->OnAdClicked.Add([l] { Log::Info(l.Line(" ad was clicked.")); });
    ad->OnAdFullScreenContentOpened.Add(
        [l] { Log::Info(l.Line(" ad full screen content opened.")); });
    ad->OnAdFullScreenContentClosed.Add([l, onClosed] {
        Log::Info(l.Line(" ad full screen content closed."));
        if (onClosed) onClosed();
    });
    ad->OnAdFullScreenContentFailed.Add([l](const sdk::AdError& e) {
        Log::Error(l.Line(" ad failed to open full screen content with error : ") + e.ToString());
    });
}

// True only for a non-null ad without an error, so the load callbacks may use the ad after it. The
// error is looked at first, then a null ad that came with none.
template <class Ad>
bool Loaded(const std::shared_ptr<Ad>& ad, const sdk::AdError* e, const Lines& l) {
    if (e) {
        Log::Error(l.Line(" ad failed to load an ad with error : ") + e->ToString());
        return false;
    }
    if (!ad) {
        Log::Error("Unexpected error: " + l.Line(" load event fired with null ad and null error."));
        return false;
    }
    Log::Info(l.Line(" ad loaded with response : ") + ad->GetResponseInfo().ToString());
    return true;
}

std::string Remote(K key) {
    return RemoteConfigControl::ValueOrDefault(key).AsString();
}
}  // namespace

void AdmobManager::Awake() {
    instance_ = this;
    // A stopgap id for a load before Start, which then replaces it with the remote value.
    if (InterstitialAdUnitId.empty())
        InterstitialAdUnitId = sdk::Settings::Ids().adNetworkInterstitialUnit;
}

void AdmobManager::Start() {
    InterstitialAdUnitId = Remote(K::INTER_IMAGE_AD_UNIT_ID);
    if (_bannerCollapsible) _bannerCollapsible->SetID(Remote(K::BANNER_AD_UNIT_ID_COLLAPSIBLE));
    if (_bannerNormal) _bannerNormal->SetID(Remote(K::BANNER_AD_UNIT_ID_NORMAL));
}

void AdmobManager::OnDestroy() {
    // A newer instance may have taken the slot in its Awake; an older one going away must not
    // clear it.
    if (instance_.get() == this) instance_.reset();
}

void AdmobManager::Init() {
    if (_isInitialized) return;
    // Game time was given back when the ad services were asked to start; it is not touched
    // here, so a pause taken since (an offline device, a native panel) stays.
    sdk::AdNetwork::SetRaiseAdEventsOnMainThread(true);
    sdk::AdNetwork::SetiOSAppPauseOnBackground(false);
    // Set before the loads below, as LoadInterstitial returns while it is false; it also ends the
    // wait in RefreshBanner.
    _isInitialized = true;
    if (AdmobBannerLoader* b = _bannerCollapsible.get()) {
        engine::Ref<AdmobManager> self(this);
        b->OnLoadFail = [self] {
            AdmobManager* m = self.get();
            // After HideBanner or HideBannerCollap a late result is ignored by this hook.
            if (!m || !m->_isBannerShowing) return;
            m->_isCollapsibleShow = false;
            if (m->_bannerCollapsible) m->_bannerCollapsible->HideBanner();
            if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner();
        };
        b->OnLoadSuccess = [self] {
            AdmobManager* m = self.get();
            if (!m || !m->_isBannerShowing) return;
            m->_isCollapsibleShow = true;
            if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
            if (m->_bannerCollapsible) m->_bannerCollapsible->ShowBanner(false);
            m->StartCoroutine(m->DelayHideBannerCollapShowBannerMax());
        };
    }
    Log::Info(kRequestAds);
    LoadInterstitial();
    if (AdmobAOAManager* aoa = AdmobAOAManager::I()) aoa->LoadAd();
}

void AdmobManager::LoadInterstitial() {
    if (!_isInitialized) return;
    // The old ad goes before the request, so until a load succeeds _interstitialAd is null and
    // IsCanShowInterstitial returns false.
    DestroyInterstitial();
    Log::Info("Loading interstitial ad.");
    engine::Ref<AdmobManager> self(this);
    sdk::InterstitialAd::Load(
        InterstitialAdUnitId, sdk::AdRequest{},
        [self](std::shared_ptr<sdk::InterstitialAd> ad, const sdk::AdError* e) {
            AdmobManager* m = self.get();
            if (!m || !Loaded(ad, e, kInter)) return;
            m->_interstitialAd = ad;
            RegisterFullscreen(ad, kInter, [self] {
                AdmobManager* m2 = self.get();
                if (!m2) return;
                // Taken out and cleared before the call: if cb asks for another interstitial, a
                // later clear would wipe the callback stored by that request.
                auto cb = std::move(m2->_callBackCloseInters);
                m2->_callBackCloseInters = nullptr;
                if (cb) cb();
            });
        });
}

bool AdmobManager::IsCanShowInterstitial() const {
    return _interstitialAd && _interstitialAd->CanShowAd();
}

void AdmobManager::ShowInterstitial(std::function<void()> callBackClose) {
    _callBackCloseInters = std::move(callBackClose);
    if (IsCanShowInterstitial()) {
        Log::Info("Showing interstitial ad.");
        _interstitialAd->Show();
        return;
    }
    // Nothing is shown this time; the load serves a later call.
    LoadInterstitial();
    Log::Error("Interstitial ad is not ready yet.");
}

void AdmobManager::DestroyInterstitial() {
    if (!_interstitialAd) return;
    Log::Info("Destroying interstitial ad.");
    _interstitialAd->Destroy();
    _interstitialAd.reset();
}

void AdmobManager::LoadRewarded() {
    DestroyRewarded();
    Log::Info("Loading rewarded ad.");
    engine::Ref<AdmobManager> self(this);
    sdk::RewardedAd::Load(sdk::Settings::Ids().adNetworkSampleRewardedUnit, sdk::AdRequest{},
                          [self](std::shared_ptr<sdk::RewardedAd> ad, const sdk::AdError* e) {
                              AdmobManager* m = self.get();
                              if (!m || !Loaded(ad, e, kRewarded)) return;
                              m->_rewardedAd = ad;
                              // Nothing has to run on close: the reward reaches the caller through
                              // the handler given to Show.
                              RegisterFullscreen(ad, kRewarded, nullptr);
                          });
}

void AdmobManager::ShowRewarded(std::function<void()> callBack) {
    if (_rewardedAd && _rewardedAd->CanShowAd()) {
        Log::Info("Showing rewarded ad.");
        // callBack runs when the SDK reports the reward, not when the ad closes; it is copied
        // because the handler can run after ShowRewarded has returned.
        _rewardedAd->Show([callBack](const sdk::Reward& r) {
            if (callBack) callBack();
            Log::Info("Rewarded ad granted a reward: " + std::to_string(r.amount) + " " + r.type);
        });
        return;
    }
    LoadRewarded();
    Log::Error("Rewarded ad is not ready yet.");
}

void AdmobManager::DestroyRewarded() {
    if (!_rewardedAd) return;
    Log::Info("Destroying rewarded ad.");
    _rewardedAd->Destroy();
    _rewardedAd.reset();
}

void AdmobManager::ShowBanner(bool showMRec) {
    Log::Info(kShowCollapBanner);
    // Set before LoadBanner, because the hooks from Init ignore results while _isBannerShowing is
    // false.
    _isBannerShowing = _isCollapsibleShow = true;
    if (_bannerCollapsible) _bannerCollapsible->LoadBanner();
    Log::Info(kShowCollap);
    // Hidden before the loader's ShowBanner, which may put the mediation banner back up during the
    // refresh window; the other order would take it down again.
    if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
    if (_bannerCollapsible) _bannerCollapsible->ShowBanner(showMRec);
    StartCoroutine(DelayHideBannerCollapShowBannerMax());
}

engine::Routine AdmobManager::DelayHideBannerCollapShowBannerMax() {
    Log::Info(kDelayHandBack);
    // Real time, so the hand-back comes even while game time is stopped: started at 10 s, it
    // happens at 16 s.
    co_await engine::WaitForSecondsRealtime(kCollapsibleHandBackSeconds);
    Log::Info(kHandBack);
    // _isBannerShowing is left true, so ReloadBanner can still bring the collapsible banner back.
    _isCollapsibleShow = false;
    if (_bannerCollapsible) _bannerCollapsible->DestroyBanner();
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner();
}

void AdmobManager::ReloadBanner() {
    if (!_isBannerShowing) return;
    // Cancels a pending hand-back, which would otherwise destroy the view that is about to be
    // loaded again.
    StopAllCoroutines();
    StartCoroutine(RefreshBanner());
}

engine::Routine AdmobManager::RefreshBanner() {
    Log::Info(kShowBannerNormal);
    co_await engine::WaitUntil([this] { return _isInitialized; });
    if (_bannerCollapsible) _bannerCollapsible->LoadBanner();
    // After a hand-back the flag is false and the view stays hidden here; OnLoadSuccess shows it
    // once the ad is in.
    if (_isCollapsibleShow && _bannerCollapsible) _bannerCollapsible->ShowBanner(false);
}

void AdmobManager::ShowBannerNormal() {
    // The banner shown here is the mediation one, not _bannerNormal.
    _isCollapsibleShow = false;
    if (_bannerCollapsible) _bannerCollapsible->HideBanner();
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner();
}

void AdmobManager::HideBanner() {
    _isBannerShowing = false;
    // Without this, a running hand-back would put the mediation banner up again after the hide.
    StopAllCoroutines();
    if (_bannerCollapsible) _bannerCollapsible->HideBanner();
    if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
}

void AdmobManager::HideBannerCollap() {
    _isBannerShowing = false;
    StopAllCoroutines();
    // Destroys the view rather than hiding it, and leaves the mediation banner alone.
    if (_bannerCollapsible) _bannerCollapsible->DestroyBanner();
}

void AdmobManager::DestroyBannerCollape() {
    _isCollapsibleShow = false;
    if (_bannerCollapsible) _bannerCollapsible->DestroyBanner();
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner();
}

void AdmobManager::HideBannerNormal() {
    if (_bannerNormal) _bannerNormal->HideBanner();
}
