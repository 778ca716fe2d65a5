#pragma once
// The ad network's banner view. It loads hidden or shown as it was left (shown by default);
// a request with the extra "collapsible" asks for a collapsible banner. Drawn as a strip.
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/sdk/ad_network_types.h"
#include "engine/sdk/event.h"

namespace engine::sdk {

class BannerView {
  public:
    BannerView(std::string unit, AdSize size, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();
    bool IsCollapsible() const { return collapsible_; }
    ResponseInfo GetResponseInfo() const { return response_; }
    const std::string& AdUnitId() const { return unit_; }

    Event<> OnBannerAdLoaded;
    Event<const AdError&> OnBannerAdLoadFailed;
    Event<const AdValue&> OnAdPaid;
    Event<> OnAdImpressionRecorded;
    Event<> OnAdClicked;
    Event<> OnAdFullScreenContentOpened;
    Event<> OnAdFullScreenContentClosed;

    // Internal: the screen rect and whether it is drawn now.
    Rect ScreenRect() const;
    bool Drawn() const { return loaded_ && shown_ && !destroyed_; }
    void Clicked();

  private:
    void RecordImpression();

    std::string unit_;
    AdSize size_;
    AdPosition position_;
    bool shown_ = true, loaded_ = false, destroyed_ = false, collapsible_ = false;
    bool impressionRecorded_ = false;
    unsigned loadToken_ = 0;
    ResponseInfo response_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // posted answers check it
};

}  // namespace engine::sdk
