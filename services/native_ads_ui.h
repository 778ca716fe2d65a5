#pragma once
// The small native-ad card of lists and panels: a loading placeholder until an ad arrives, then
// icon, AdChoices mark, headline, call to action and advertiser drawn from the ad.
#include <memory>

#include "engine/engine.h"
#include "engine/sdk/native_ad.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "foundation/game_unit.h"

class NativeAdsUI : public engine::Component {
  public:
    engine::Ref<engine::GameObject> _content;
    engine::Ref<engine::GameObject> _loading;
    engine::Ref<engine::ui::RawImage> _icon, _adChoices;
    engine::Ref<engine::ui::Text> _adHeadline, _adCallToAction, _adAdvertiser;
    bool nativeAdLoaded = false;
    std::shared_ptr<engine::sdk::NativeAd> nativeAd;

    void RequestNativeAd();
    // The icon takes pointer hits only while the card is interactive.
    void SetupActiveInteractive(bool isActive);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Draw();
    std::unique_ptr<engine::sdk::NativeAdLoader> loader_;
};

// Marks the native-ad cells among the pooled tiles of the mini-game lists.
class NativeAdsUIGameObj : public GameUnit {};
