#pragma once
// One AdMob banner view (normal or collapsible) for the AdMob front; it loads hidden and hands
// the bottom of the screen back to the mediation banner when it fails.
#include <functional>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/sdk/banner_view.h"

class AdmobBannerLoader : public engine::Component {
  public:
    std::string _bannerAdUnitId;  // the sample unit (a setting) until the front sets it
    bool _isCollapsible = false;
    std::function<void()> OnLoadFail;
    std::function<void()> OnLoadSuccess;
    float _timeCloseBanner = -999;
    std::unique_ptr<engine::sdk::BannerView> _bannerView;

    bool IsLoaded() const { return isLoaded_; }
    bool IsCollapsible() const { return _bannerView && _bannerView->IsCollapsible(); }

    void SetID(const std::string& id) { _bannerAdUnitId = id; }
    void CreateBannerView();
    void LoadBanner();
    void ShowBanner(bool isShowMrec);
    void ShowBannerIgnogeCampping();
    void HideBanner();
    void DestroyBanner();

    void Awake() override;
    void OnDestroy() override;

  private:
    void RegisterHandlers();
    bool isLoaded_ = false;
};
