#include "engine/sdk/ad_overlay.h"

#include <algorithm>
#include <optional>

#include "engine/core/stand_in.h"
#include "engine/device/screen.h"
#include "engine/sdk/overlay_sources.h"
#include "engine/sdk/sdk_clock.h"

namespace engine::sdk {
namespace detail {
namespace {
constexpr float kCloseSize = 120, kCloseMargin = 40;

struct OpenFullscreenAd {
    FullscreenSpec request;
    double openedAt = 0;
};
struct World {
    std::optional<OpenFullscreenAd> fullscreen;
};
constexpr auto W = &StandIn<World>::Get;

void CloseOpenFullscreen() {
    if (!W().fullscreen) return;
    // The callback is taken out and the ad removed before it runs, so it can open the next ad at
    // once; with the old one still in place OpenFullscreen would return false.
    auto onClosed = std::move(W().fullscreen->request.onClosed);
    W().fullscreen.reset();
    if (onClosed) onClosed();
}

void CollectFullscreen(std::vector<OverlayItem>& out) {
    if (!W().fullscreen) return;
    OverlayItem item;
    auto& ad = item.ad;
    ad.kind = OverlayKind::Fullscreen;
    ad.sdk = W().fullscreen->request.sdk;
    ad.unitId = W().fullscreen->request.unitId;
    ad.rect = {0, 0, ScreenWidth(), ScreenHeight()};
    ad.label = AdOverlay::kTestAdLabel;
    ad.detail = W().fullscreen->request.detail;
    // Opened at second 10 with a delay of 5, the ad has 3 seconds left at second 12 and shows its
    // close button from second 15.
    double left = W().fullscreen->request.closeDelay - (SdkClock::Now() - W().fullscreen->openedAt);
    ad.countdown = float(std::max(0.0, left));
    ad.closeButtonShown = ad.countdown <= 0;
    // With the origin at the bottom-left this is the top right corner: on 1080 x 1920 it starts at
    // (920, 1760).
    ad.closeButton = {ScreenWidth() - kCloseMargin - kCloseSize,
                      ScreenHeight() - kCloseMargin - kCloseSize, kCloseSize, kCloseSize};
    ad.background = Color(0.1f, 0.1f, 0.12f, 1);
    item.onTap = [](bool onClose) {
        if (!W().fullscreen) return;
        if (onClose) {
            CloseOpenFullscreen();
        } else if (W().fullscreen->request.onClicked) {
            W().fullscreen->request.onClicked();
        }
    };
    out.push_back(std::move(item));
}

std::vector<OverlayItem> CollectAll() {
    std::vector<OverlayItem> items;
    CollectHolderViews(items);
    CollectAdNetworkViews(items);
    CollectMediationViews(items);
    CollectFullscreen(items);
    CollectConsentViews(items);
    return items;
}
}  // namespace

bool OpenFullscreen(FullscreenSpec request) {
    if (W().fullscreen) return false;
    W().fullscreen = OpenFullscreenAd{std::move(request), SdkClock::Now()};
    return true;
}

void ResetOverlay() {
    StandIn<World>::Reset();
}

float ScreenWidth() {
    return float(Screen::Width());
}
float ScreenHeight() {
    return float(Screen::Height());
}
float Density() {
    return Screen::Dpi() > 0 ? Screen::Dpi() / 160.0f : 1.0f;
}

// Negative aligns left or bottom, positive right or top, zero centres: a width of 600 on a 1080
// screen starts at 240.
Rect Place(float w, float h, int hAlign, int vAlign) {
    float x = hAlign < 0 ? 0 : hAlign > 0 ? ScreenWidth() - w : (ScreenWidth() - w) / 2;
    float y = vAlign < 0 ? 0 : vAlign > 0 ? ScreenHeight() - h : (ScreenHeight() - h) / 2;
    return {x, y, w, h};
}

// yDp counts down from the top edge while rects count up from the bottom, hence the flip; w and h
// are already pixels.
Rect PlaceTopLeftDp(float xDp, float yDp, float w, float h) {
    return {xDp * Density(), ScreenHeight() - yDp * Density() - h, w, h};
}

}  // namespace detail

std::vector<VisibleAd> AdOverlay::Visible() {
    std::vector<VisibleAd> out;
    for (auto& item : detail::CollectAll())
        out.push_back(std::move(item.ad));
    return out;
}

bool AdOverlay::Tap(Vec2 p) {
    auto items = detail::CollectAll();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        const auto& ad = it->ad;
        // A full-screen ad or form takes every tap, wherever it lands.
        bool modal = ad.kind == OverlayKind::Fullscreen || ad.kind == OverlayKind::ConsentForm;
        if (!modal && !ad.rect.Contains(p)) continue;
        bool onClose = ad.closeButtonShown && ad.closeButton.Contains(p);
        if (it->onTap) it->onTap(onClose);
        return true;
    }
    return false;
}

bool AdOverlay::FullscreenShowing() {
    return detail::W().fullscreen.has_value();
}

bool AdOverlay::Back() {
    for (auto& item : detail::CollectAll()) {
        if (item.ad.kind != OverlayKind::Fullscreen) continue;
        // While the countdown runs the press is swallowed: true without closing.
        if (item.ad.closeButtonShown) detail::CloseOpenFullscreen();
        return true;
    }
    return false;
}

bool AdOverlay::CloseFullscreen() {
    if (!detail::W().fullscreen) return false;
    detail::CloseOpenFullscreen();
    return true;
}

}  // namespace engine::sdk
