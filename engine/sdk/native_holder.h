#pragma once
// Stand-in for the native-ad holder SDK: a holder placed on a panel fetches an ad for its
// canvas and draws it as a card; it raises an overlay-asset event when the ad carries one.
// Steered by the "native_holder" settings and NativeHolderScript.
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/sdk/event.h"
#include "engine/sdk/image.h"

namespace engine::sdk {

struct HolderAd {
    std::string headline, callToAction, advertiser;
    std::shared_ptr<const Image> icon, image;
    bool hasOverlayAsset = false;
};

class NativeAdHolder {
  public:
    // rect: where the card stands, logical screen pixels from the bottom-left.
    explicit NativeAdHolder(Rect rect = {90, 260, 900, 420});
    ~NativeAdHolder();
    NativeAdHolder(const NativeAdHolder&) = delete;
    NativeAdHolder& operator=(const NativeAdHolder&) = delete;

    // Drops the ad on show and asks for a new one; it needs a canvas by the time it arrives.
    void FetchAd();
    Ref<Object> Canvas() const { return canvas_; }
    void SetCanvas(Ref<Object> canvas) { canvas_ = canvas; }
    void SetRect(Rect rect) { rect_ = rect; }
    Rect GetRect() const { return rect_; }
    // Follows the panel the holder stands on.
    void SetVisible(bool visible) { visible_ = visible; }
    bool Visible() const { return visible_; }
    const HolderAd* Ad() const { return ad_ ? &*ad_ : nullptr; }

    Event<> OnAdLoaded;
    Event<const std::string&> OnAdFailed;
    Event<> OnAdClicked;
    Event<bool> OnOverlayAsset;  // true when the shown ad carries an overlay asset

    // Internal: drawn as a card now.
    bool Drawn() const { return visible_ && ad_ && canvas_; }
    void Clicked();

  private:
    Rect rect_;
    bool visible_ = true;
    Ref<Object> canvas_;
    std::unique_ptr<HolderAd> ad_;
    unsigned fetchToken_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

class NativeHolderScript {
  public:
    static void SetFill(bool fill);
    static void SetLatency(double seconds);
    static void SetOverlayAsset(bool hasOverlayAsset);
    static void Reset();  // see Sdk::Reset
};

}  // namespace engine::sdk
