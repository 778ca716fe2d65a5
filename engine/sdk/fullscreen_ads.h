#pragma once
// The ad network's full-screen ads: app-open, interstitial and rewarded. Load hands over an ad
// (or an error) on the main thread; an ad shows once. Showing raises the application pause on
// open and its resume on close (Sdk::onAppPause). Expiry is the caller's business.
#include <functional>
#include <memory>
#include <string>

#include "engine/sdk/ad_network_internal.h"
#include "engine/sdk/ad_network_types.h"
#include "engine/sdk/event.h"

namespace engine::sdk {

class FullscreenAd : public std::enable_shared_from_this<FullscreenAd> {
  public:
    virtual ~FullscreenAd() = default;
    FullscreenAd(const FullscreenAd&) = delete;
    FullscreenAd& operator=(const FullscreenAd&) = delete;

    Event<const AdValue&> OnAdPaid;
    Event<> OnAdImpressionRecorded;
    Event<> OnAdClicked;
    Event<> OnAdFullScreenContentOpened;
    Event<> OnAdFullScreenContentClosed;
    Event<const AdError&> OnAdFullScreenContentFailed;

    bool CanShowAd() const;
    void Destroy();
    ResponseInfo GetResponseInfo() const { return response_; }
    const std::string& AdUnitId() const { return unit_; }

  protected:
    FullscreenAd(detail::AdKind kind, std::string unit, ResponseInfo response);
    void Present(const char* call, std::function<void(const Reward&)> onReward);

  private:
    detail::AdKind kind_;
    std::string unit_;
    ResponseInfo response_;
    bool used_ = false, destroyed_ = false;
};

class AppOpenAd : public FullscreenAd {
  public:
    using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd>, const AdError*)>;
    static void Load(const std::string& unit, const AdRequest& request, LoadCallback callback);
    void Show();

  private:
    using FullscreenAd::FullscreenAd;
};

class InterstitialAd : public FullscreenAd {
  public:
    using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd>, const AdError*)>;
    static void Load(const std::string& unit, const AdRequest& request, LoadCallback callback);
    void Show();

  private:
    using FullscreenAd::FullscreenAd;
};

class RewardedAd : public FullscreenAd {
  public:
    using LoadCallback = std::function<void(std::shared_ptr<RewardedAd>, const AdError*)>;
    static void Load(const std::string& unit, const AdRequest& request, LoadCallback callback);
    // onReward runs when the player earned the reward, before the closed event.
    void Show(std::function<void(const Reward&)> onReward);

  private:
    using FullscreenAd::FullscreenAd;
};

}  // namespace engine::sdk
