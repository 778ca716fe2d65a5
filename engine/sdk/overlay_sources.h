#pragma once
// Internal to the stand-ins: how each contributes to AdOverlay, and the one full-screen slot
// that the mediation and the ad network share.
#include <functional>
#include <string>
#include <vector>

#include "engine/sdk/ad_overlay.h"

namespace engine::sdk::detail {

struct OverlayItem {
    VisibleAd ad;
    std::function<void(bool onCloseButton)> onTap;
};

struct FullscreenSpec {
    std::string sdk;
    std::string unitId;
    std::string detail;
    double closeDelay = 0;
    std::function<void()> onClicked;
    std::function<void()> onClosed;  // runs once, when the player (or a test) closes it
};
// False when a full-screen ad is already up.
bool OpenFullscreen(FullscreenSpec request);
void ResetOverlay();

// Screen geometry in logical pixels.
float ScreenWidth();
float ScreenHeight();
float Density();  // pixels per density-independent unit
// A w x h box aligned on the screen: h/v -1 left/bottom, 0 centre, 1 right/top.
Rect Place(float w, float h, int hAlign, int vAlign);
// A box whose top-left corner is at (xDp, yDp) from the screen's top-left, in dp.
Rect PlaceTopLeftDp(float xDp, float yDp, float w, float h);

void CollectHolderViews(std::vector<OverlayItem>& out);
void CollectAdNetworkViews(std::vector<OverlayItem>& out);
void CollectMediationViews(std::vector<OverlayItem>& out);
void CollectConsentViews(std::vector<OverlayItem>& out);

}  // namespace engine::sdk::detail
