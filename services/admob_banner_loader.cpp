/*
 * Drives one AdMob banner view and trades places with the mediation banner run by AdsManager.
 * LoadBanner makes the view when there is none and leaves it hidden; ShowBanner then brings it up,
 * or falls back to the mediation banner while the refresh window is still running. The SDK's
 * events come back through RegisterHandlers, which sets isLoaded_ and _timeCloseBanner and runs
 * the owner's two hooks.
 */
#include "services/admob_banner_loader.h"

#include "engine/sdk/settings.h"
#include "services/ads_manager.h"
#include "services/remote_config_control.h"

namespace sdk = engine::sdk;
using engine::Log;
using K = EnumRemoteVarible;

namespace {
constexpr const char* kCreating = "Creating banner view : ";
constexpr const char* kCreated = "Banner view created.";
constexpr const char* kLoading = "Loading banner ad.";
constexpr const char* kShowing = "Showing banner view.";
constexpr const char* kHiding = "Hiding banner view.";
constexpr const char* kDestroying = "Destroying banner view.";
constexpr const char* kLoaded = "Banner view loaded an ad with response : ";
constexpr const char* kLoadFailed = "Banner view failed to load an ad with error : ";
constexpr const char* kImpression = "Banner view recorded an impression.";
constexpr const char* kClicked = "Banner view was clicked.";
constexpr const char* kOpened = "Banner view full screen content opened.";
constexpr const char* kClosed = "Banner view full screen content closed.";
constexpr const char* kCollapsibleKey = "collapsible";
constexpr const char* kCollapsibleBottom = "bottom";
}  // namespace

void AdmobBannerLoader::Awake() {
    // Fills in an empty id, so a SetID made before Awake is kept.
    if (_bannerAdUnitId.empty()) _bannerAdUnitId = sdk::Settings::Ids().adNetworkSampleBannerUnit;
}

void AdmobBannerLoader::OnDestroy() {
    DestroyBanner();
}

void AdmobBannerLoader::CreateBannerView() {
    Log::Info(kCreating + _bannerAdUnitId);
    // Has to come before the assignment: Destroy must reach the old view while the pointer still
    // holds it.
    DestroyBanner();
    _bannerView = std::make_unique<sdk::BannerView>(
        _bannerAdUnitId, sdk::AdSize::AnchoredAdaptive(sdk::AdSize::kFullWidth),
        sdk::AdPosition::Bottom);
    RegisterHandlers();
    Log::Info(kCreated);
}

void AdmobBannerLoader::LoadBanner() {
    AdsManager* ads = AdsManager::Instance();
    if ((ads && ads->IsRemoveAds()) ||
        !RemoteConfigControl::ValueOrDefault(K::banner_ad_on_off).AsBool())
        return;
    // An existing view is reused with the unit id it was created with; a later SetID counts from
    // the next CreateBannerView.
    if (!_bannerView) CreateBannerView();
    sdk::AdRequest request;
    if (_isCollapsible) request.AddExtra(kCollapsibleKey, kCollapsibleBottom);
    Log::Info(kLoading);
    // Cleared before LoadAd, so a loaded event raised during that call would not be overwritten.
    isLoaded_ = false;
    _bannerView->LoadAd(request);
    _bannerView->Hide();
}

void AdmobBannerLoader::ShowBanner(bool isShowMrec) {
    AdsManager* ads = AdsManager::Instance();
    const float now = engine::Time::unscaledTime();
    const float refresh =
        float(RemoteConfigControl::ValueOrDefault(K::time_refresh_banner).AsLong());
    // The window runs from the last ShowBanner or full-screen close: with 30 s and a close at 100,
    // a call at 120 gets the mediation banner and one at 130 the AdMob view. The start value of
    // -999 lets the first call through for windows up to 999 s.
    if (_bannerView && now >= _timeCloseBanner + refresh) {
        Log::Info(kShowing);
        _bannerView->Show();
        // A collapsible view clears the mediation banner and the MREC away, so isShowMrec has no
        // effect here.
        if (_bannerView->IsCollapsible()) {
            if (ads) {
                ads->HideBanner();
                ads->HideMRec();
            }
        } else if (isShowMrec && ads) {
            ads->ShowMrecCustom();
        }
        _timeCloseBanner = now;
        return;
    }
    if (!ads) return;
    if (isShowMrec) ads->ShowMrecCustom();
    ads->ShowBanner();
}

// Skips the refresh window and leaves _timeCloseBanner and the mediation banner as they are.
void AdmobBannerLoader::ShowBannerIgnogeCampping() {
    if (!_bannerView) return;
    Log::Info(kShowing);
    _bannerView->Show();
}

void AdmobBannerLoader::HideBanner() {
    if (!_bannerView) return;
    Log::Info(kHiding);
    _bannerView->Hide();
}

void AdmobBannerLoader::DestroyBanner() {
    if (!_bannerView) return;
    Log::Info(kDestroying);
    _bannerView->Destroy();
    _bannerView.reset();
}

void AdmobBannerLoader::RegisterHandlers() {
    engine::Ref<AdmobBannerLoader> self(this);
    sdk::BannerView* view = _bannerView.get();
    // Handlers can fire after the component is gone, so they go through the Ref and test it
    // instead of capturing this.
    view->OnBannerAdLoaded.Add([self] {
        AdmobBannerLoader* b = self.get();
        if (!b || !b->_bannerView) return;
        b->isLoaded_ = true;
        Log::Info(kLoaded + b->_bannerView->GetResponseInfo().ToString());
        if (b->OnLoadSuccess) b->OnLoadSuccess();
        if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
    });
    view->OnBannerAdLoadFailed.Add([self](const sdk::AdError& e) {
        Log::Error(kLoadFailed + e.ToString());
        AdmobBannerLoader* b = self.get();
        if (b && b->OnLoadFail) b->OnLoadFail();
        if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner();
    });
    view->OnAdPaid.Add([](const sdk::AdValue& v) {
        Log::Info("Banner view paid " + std::to_string(v.valueMicros) + " " + v.currencyCode + ".");
    });
    view->OnAdImpressionRecorded.Add([] { Log::Info(kImpression); });
    view->OnAdClicked.Add([] { Log::Info(kClicked); });
    view->OnAdFullScreenContentOpened.Add([] { Log::Info(kOpened); });
    view->OnAdFullScreenContentClosed.Add([self] {
        Log::Info(kClosed);
        if (AdmobBannerLoader* b = self.get()) b->_timeCloseBanner = engine::Time::unscaledTime();
    });
}
