#pragma once
// The ad network's native ads, drawn by the game's own views: texts, generated textures and
// the registration of the scene objects that show them (the first registration records the
// impression and the paid event).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/sdk/ad_network_types.h"
#include "engine/sdk/event.h"
#include "engine/sdk/image.h"

namespace engine {
class GameObject;
}

namespace engine::sdk {

class NativeAd {
  public:
    const std::string& GetHeadlineText() const { return headline_; }
    const std::string& GetCallToActionText() const { return callToAction_; }
    const std::string& GetAdvertiserText() const { return advertiser_; }
    std::shared_ptr<const Image> GetIconTexture() const { return icon_; }
    std::shared_ptr<const Image> GetAdChoicesLogoTexture() const { return adChoices_; }
    const std::vector<std::shared_ptr<const Image>>& GetImageTextures() const { return images_; }
    ResponseInfo GetResponseInfo() const { return response_; }
    const std::string& AdUnitId() const { return unit_; }

    // False for a null object.
    bool RegisterIconImageGameObject(Ref<GameObject> obj);
    bool RegisterAdChoicesLogoGameObject(Ref<GameObject> obj);
    bool RegisterHeadlineTextGameObject(Ref<GameObject> obj);
    bool RegisterCallToActionGameObject(Ref<GameObject> obj);
    bool RegisterAdvertiserTextGameObject(Ref<GameObject> obj);

    Event<const AdValue&> OnPaidEvent;

    // Internal: made by NativeAdLoader.
    NativeAd(std::string unit, unsigned serial, std::function<void()> onImpression);

  private:
    bool Register(const char* call, const Ref<GameObject>& obj);

    std::string unit_, headline_, callToAction_, advertiser_;
    std::shared_ptr<const Image> icon_, adChoices_;
    std::vector<std::shared_ptr<const Image>> images_;
    ResponseInfo response_;
    std::function<void()> onImpression_;
    bool impressionRecorded_ = false;
};

class NativeAdLoader {
  public:
    explicit NativeAdLoader(std::string unit);
    NativeAdLoader(const NativeAdLoader&) = delete;
    NativeAdLoader& operator=(const NativeAdLoader&) = delete;

    void LoadAd(const AdRequest& request);

    Event<std::shared_ptr<NativeAd>> OnNativeAdLoaded;
    Event<const AdError&> OnAdFailedToLoad;
    Event<> OnNativeAdClicked;
    Event<> OnNativeAdImpression;

  private:
    std::string unit_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace engine::sdk
