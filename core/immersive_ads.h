#pragma once
// The holder of the outside native-ad SDK on a panel: it fetches an ad each time the panel
// shows, drawn by that SDK on the game's root canvas.
#include <functional>
#include <memory>

#include "engine/engine.h"
#include "engine/render/sprite.h"
#include "engine/sdk/native_holder.h"
#include "engine/ui/image.h"

class ImmersiveAds : public engine::Component {
  public:
    std::unique_ptr<engine::sdk::NativeAdHolder> nativeAdHolder;
    engine::Ref<engine::ui::Image> bgPubScaleAds;
    bool isPubScaleLandcap = false;
    engine::SpritePtr priteHide, priteShow;
    // Where the holder draws, in screen pixels, worked out when the panel shows (template data).
    std::function<engine::Rect()> holderRect;

    void FetchAds();
    void ChangePubScaleAds(bool isOnOverLayAsset);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    int overlayToken_ = 0;
};

// Puts a holder on `panel`, drawn in the band between the banner and the custom-placed MREC.
ImmersiveAds* AddImmersiveAds(engine::GameObject* panel);
