/*
 * Declares a single-instance component that shares the screen with the mediation ads: Awake
 * publishes it, Start reads the remote ids and Init opens the way for loading. Load callbacks and
 * coroutines change the public flags and ad pointers, so their values may differ from one frame to
 * the next.
 */
#pragma once
// The AdMob front: started once the ad services report their start; loads its interstitial and
// the app-open ad, and offers AdMob banner, interstitial and rewarded operations.
#include <functional>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/sdk/fullscreen_ads.h"
#include "services/admob_banner_loader.h"

class AdmobManager : public engine::Component {
  public:
    static constexpr float kCollapsibleHandBackSeconds = 6;

    // Null before Awake and after the current instance is destroyed.
    static AdmobManager* Instance() { return instance_.get(); }

    engine::Ref<AdmobBannerLoader> _bannerCollapsible;
    engine::Ref<AdmobBannerLoader> _bannerNormal;
    std::string InterstitialAdUnitId;
    // Null until a load succeeds; emptied again before the next request.
    std::shared_ptr<engine::sdk::InterstitialAd> _interstitialAd;
    std::shared_ptr<engine::sdk::RewardedAd> _rewardedAd;
    // Runs once on close and is cleared just before.
    std::function<void()> _callBackCloseInters;
    bool _isInitialized = false;
    // A banner is wanted; stays true after the hand-back.
    bool _isBannerShowing = false;
    // The collapsible banner has its turn; cleared by the hand-back.
    bool _isCollapsibleShow = false;

    void Init();
    void ShowInterstitial(std::function<void()> callBackClose);
    bool IsCanShowInterstitial() const;
    void DestroyInterstitial();
    void ShowRewarded(std::function<void()> callBack);
    void DestroyRewarded();
    void ShowBanner(bool showMRec);
    void ReloadBanner();
    void ShowBannerNormal();
    void HideBanner();
    void HideBannerCollap();
    void DestroyBannerCollape();
    void HideBannerNormal();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void LoadInterstitial();
    void LoadRewarded();
    engine::Routine DelayHideBannerCollapShowBannerMax();
    engine::Routine RefreshBanner();
    static inline engine::Ref<AdmobManager> instance_;
};
