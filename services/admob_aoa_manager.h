#pragma once
// The app-open ad: loaded once the ad services have started, kept for at most 4 hours, shown on
// request, loaded again after every close; its revenue goes to analytics.
#include <memory>

#include "engine/engine.h"
#include "engine/sdk/fullscreen_ads.h"

class AdmobAOAManager : public engine::Component {
  public:
    static constexpr double TIMEOUT = 4 * 3600.0;  // seconds a loaded ad stays valid
    static constexpr const char* kNotReadyLog = "App open ad is not ready yet.";

    static AdmobAOAManager* I() { return instance_.get(); }

    // Load time + TIMEOUT, on the (injectable) UTC wall clock.
    engine::DateTime _expireTime;
    std::shared_ptr<engine::sdk::AppOpenAd> _appOpenAd;

    void LoadAd();
    void ShowAd();
    void DestroyAd();
    bool IsAdValid() const;

    void Awake() override;
    void OnDestroy() override;

  private:
    void OnLoaded(std::shared_ptr<engine::sdk::AppOpenAd> ad, const engine::sdk::AdError* error);
    void RegisterHandlers(const std::shared_ptr<engine::sdk::AppOpenAd>& ad);
    void OnClosedOrFailed();
    unsigned loadToken_ = 0;
    static inline engine::Ref<AdmobAOAManager> instance_;
};
