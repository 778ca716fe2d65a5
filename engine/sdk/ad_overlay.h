#pragma once
// What the SDK stand-ins put on screen right now, for the renderer to draw over the game: a
// full-screen ad ("Test ad", a countdown, then a close button), banners as strips, MRECs as
// boxes, native-ad holder cards and the consent form. Rects are logical screen pixels, origin
// bottom-left (1080 x 1920 unless the screen is set otherwise).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/sdk/image.h"

namespace engine::sdk {

enum class OverlayKind { NativeCard, Banner, Mrec, Fullscreen, ConsentForm };

struct VisibleAd {
    OverlayKind kind = OverlayKind::Banner;
    std::string sdk;  // "mediation", "ad_network", "native_holder", "consent"
    std::string unitId;
    Rect rect;
    std::string label;    // "Test ad", a native card's headline, the form's title
    std::string detail;   // the format, a card's call to action, the form's button text
    float countdown = 0;  // seconds before the close button shows
    bool closeButtonShown = false;
    Rect closeButton;
    Color background = Color::White();
    std::shared_ptr<const Image> icon;  // native cards
};

class AdOverlay {
  public:
    static constexpr const char* kTestAdLabel = "Test ad";

    // Drawing order: first is bottom-most.
    static std::vector<VisibleAd> Visible();
    // A tap at a screen point; true when it landed on something drawn here (the game must not
    // see it). Hitting a full-screen ad's close button closes it; hitting an ad clicks it.
    static bool Tap(Vec2 screen);

    static bool FullscreenShowing();
    // The back key, as a phone gives it to a full-screen ad: closes the ad once its close button
    // shows, never before. True when a full-screen ad is up (the press is the ad's either way).
    static bool Back();
    // Tests and the back key of a developer build: closes the full-screen ad at once, countdown
    // or not. False when none is up.
    static bool CloseFullscreen();
};

}  // namespace engine::sdk
