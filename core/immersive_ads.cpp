/*
 * Ties a native-ad holder to a panel's life: waking creates it hidden, enabling places it, shows
 * it and fetches an ad, and disabling hides it but keeps it for the next show.
 */
#include "core/immersive_ads.h"

#include "core/manager_game.h"
#include "engine/device/screen.h"
#include "engine/sdk/mediation.h"
#include "engine/ui/canvas.h"
#include "services/ads_manager.h"

using namespace engine;

namespace {
constexpr float kBannerHeightDp = 50, kMargin = 8, kSide = 90;
}  // namespace

void ImmersiveAds::Awake() {
    if (!nativeAdHolder) nativeAdHolder = std::make_unique<sdk::NativeAdHolder>();
    nativeAdHolder->SetVisible(false);
    Ref<ImmersiveAds> self(this);
    // The handler keeps a checked Ref instead of a bare this, so an event that arrives after the
    // component is gone does nothing.
    overlayToken_ = nativeAdHolder->OnOverlayAsset.Add([self](bool on) {
        if (self) self->ChangePubScaleAds(on);
    });
}

void ImmersiveAds::OnEnable() {
    // Worked out again on each show, since the screen or MREC size may have changed.
    if (holderRect) nativeAdHolder->SetRect(holderRect());
    nativeAdHolder->SetVisible(true);
    FetchAds();
    if (!nativeAdHolder->Canvas())
        if (ManagerGame* hub = ManagerGame::Existing(); hub && hub->canvasRoot)
            nativeAdHolder->SetCanvas(Ref<Object>(hub->canvasRoot.get()));
}

void ImmersiveAds::OnDisable() {
    if (nativeAdHolder) nativeAdHolder->SetVisible(false);
}

void ImmersiveAds::FetchAds() {
    if (nativeAdHolder) nativeAdHolder->FetchAd();
}

void ImmersiveAds::ChangePubScaleAds(bool isOnOverLayAsset) {
    if (!isPubScaleLandcap || !bgPubScaleAds) return;
    bgPubScaleAds->SetSprite(isOnOverLayAsset ? priteHide : priteShow);
}

ImmersiveAds* AddImmersiveAds(GameObject* panel) {
    auto* ads = panel->AddComponent<ImmersiveAds>();
    ads->holderRect = [] {
        // The MREC stands at four fifths of the free height from the top; the banner at the
        // bottom. Both in pixels, bottom-left origin.
        const float d = std::max(0.01f, sdk::Mediation::GetScreenDensity());
        const float h = float(Screen::Height()), w = float(Screen::Width());
        const float mrecH =
            AdsManager::Instance() ? AdsManager::Instance()->GetMRecPixelSize().y : 250 * d;
        const float bottom = kBannerHeightDp * d + kMargin;
        // The MREC's lower edge, measured from the bottom. With a 1080 x 1920 screen, density 3
        // and a 750 pixel MREC: 1920 - (1170 * 0.8 + 750) - 8 = 226; bottom is 158, so the band is
        // 68 high. A negative height becomes 0.
        const float top = h - ((h - mrecH) * 0.8f + mrecH) - kMargin;
        return Rect{kSide, bottom, w - 2 * kSide, std::max(0.0f, top - bottom)};
    };
    return ads;
}
