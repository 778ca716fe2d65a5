#pragma once
// The large native-ad view with the ad's main picture. As the full-screen panel's view it
// counts down on real time before its close button shows, even while game time stands still.
#include <memory>

#include "engine/engine.h"
#include "engine/sdk/native_ad.h"
#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"

class NativeAdsBannerView : public engine::Component {
  public:
    static constexpr const char* kRequestLog = "RequestNativeAd";
    static constexpr const char* kClickedLog = "AdLoader_OnNativeAdClicked";
    static constexpr const char* kImpressionLog = "AdLoader_OnNativeAdImpression";
    static constexpr float kTimeShow = 3;

    engine::Ref<engine::GameObject> _content;
    engine::Ref<engine::GameObject> BG;
    engine::Ref<engine::ui::RawImage> _icon, _adChoices, _iconFull;
    engine::Ref<engine::ui::Text> _adHeadline, _adCallToAction, _adAdvertiser;
    engine::Ref<engine::GameObject> _adHeadLineClickObject, _adCallToActionClickObject,
        _adAdvertiserClickObject;
    bool isNativeFull = false;
    engine::Ref<engine::ui::Button> _btnClose;
    engine::Ref<engine::GameObject> _textTime;
    engine::Ref<engine::ui::Text> infoText;
    float timeShow = kTimeShow;
    bool _isNativeAdLoaded = false;
    std::shared_ptr<engine::sdk::NativeAd> _nativeAd;

    void RequestNativeAd();
    // The close button shows (the countdown is over).
    bool CanClose() const;

    void Start() override;
    void OnEnable() override;
    void Update() override;

  private:
    engine::Routine Countdown();
    void Draw();
    std::unique_ptr<engine::sdk::NativeAdLoader> loader_;
};
