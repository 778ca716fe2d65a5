/*
 * Plays a banner's life without a network: LoadAd decides the outcome at once and reports it
 * later, and an impression is recorded once an ad is both loaded and shown. Deferred callbacks
 * hold a weak reference to the view's alive token, so a deleted view is skipped. The constructor
 * and destructor maintain a shared list of views, from which the overlay collector makes an item
 * for each drawn one; a tap on it returns through Clicked.
 */
#include "engine/sdk/banner_view.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/stand_in.h"
#include "engine/sdk/ad_network_internal.h"
#include "engine/sdk/call_log.h"
#include "engine/sdk/overlay_sources.h"
#include "engine/sdk/sdk_clock.h"
#include "engine/sdk/settings.h"

namespace engine::sdk {
namespace {
using detail::AdKind;
using detail::kAdNetworkSdk;

constexpr const char* kCollapsibleExtra = "collapsible";

// The views of the running engine.
struct Views {
    // Not owned; the destructor takes each pointer out, so the list holds no deleted view.
    std::vector<BannerView*> live;
};
using Stand = StandIn<Views>;

std::vector<BannerView*>& Live() {
    return Stand::Get().live;
}

// Runs fn on the view if it still exists.
template <class F>
std::function<void()> IfAlive(BannerView* view, const std::shared_ptr<int>& alive, F fn) {
    // The view owns the token, so a failed lock means the view is gone and its raw pointer must
    // not be used.
    return [view, weak = std::weak_ptr<int>(alive), fn] {
        if (weak.lock()) fn(*view);
    };
}
}  // namespace

BannerView::BannerView(std::string unit, AdSize size, AdPosition position)
    : unit_(std::move(unit)), size_(size), position_(position) {
    CallLog::Record(kAdNetworkSdk, "BannerView",
                    {unit_, std::to_string(size.width), std::to_string(size.height)});
    Live().push_back(this);
}

BannerView::~BannerView() {
    // The shared state may be gone before the view is, and there is then nothing to remove.
    if (Views* v = Stand::GetIfAny()) std::erase(v->live, this);
}

void BannerView::LoadAd(const AdRequest& request) {
    CallLog::Record(kAdNetworkSdk, "BannerView.LoadAd", {unit_});
    if (destroyed_) {
        Log::Warningf("ad network: LoadAd on a destroyed banner view (", unit_, ")");
        return;
    }
    bool fill = detail::AdFill(AdKind::Banner, unit_);
    // The extra counts by its presence, whatever its value, and the setting can still turn the
    // collapsible form off.
    bool collapsible = request.Extra(kCollapsibleExtra).has_value() &&
                       Settings::Flag("ad_network.banner.collapsible_fill", true);
    // A newer load replaces a pending one: after two calls the first answer carries 1, finds 2
    // here and is dropped without an event.
    unsigned token = ++loadToken_;
    detail::AfterAdLoad(
        AdKind::Banner, unit_,
        IfAlive(this, alive_,
                [fill, collapsible, token](BannerView& v) {
                    if (v.loadToken_ != token || v.destroyed_) return;
                    if (!fill) {
                        // A failed reload also takes down the ad that was showing before.
                        v.loaded_ = false;
                        v.OnBannerAdLoadFailed.Invoke(AdError{AdErrorCode::NoFill, "No fill."});
                        return;
                    }
                    v.loaded_ = true;
                    v.collapsible_ = collapsible;
                    // A new ad earns its own impression. All fields are set before the event, so
                    // handlers see the new ad.
                    v.impressionRecorded_ = false;
                    v.response_ = detail::AdResponse(AdKind::Banner);
                    v.OnBannerAdLoaded.Invoke();
                    // Read after the handlers, which may have called Show or Hide. If Show already
                    // recorded the impression, the guard in RecordImpression stops a second one.
                    if (v.shown_) v.RecordImpression();
                }),
        [view = this, weak = std::weak_ptr<int>(alive_)](const AdError& e) {
            if (weak.lock()) view->OnBannerAdLoadFailed.Invoke(e);
        });
}

void BannerView::Show() {
    CallLog::Record(kAdNetworkSdk, "BannerView.Show", {unit_});
    shown_ = true;
    // Before an ad is loaded only the flag changes, and the load answer records the impression
    // instead.
    if (loaded_ && !destroyed_) RecordImpression();
}

void BannerView::Hide() {
    CallLog::Record(kAdNetworkSdk, "BannerView.Hide", {unit_});
    shown_ = false;
}

void BannerView::Destroy() {
    CallLog::Record(kAdNetworkSdk, "BannerView.Destroy", {unit_});
    // Nothing clears this flag, so later loads are refused and a pending load answer is dropped.
    destroyed_ = true;
    loaded_ = false;
}

void BannerView::RecordImpression() {
    // Hiding and showing the same ad again does not count or pay twice.
    if (impressionRecorded_) return;
    impressionRecorded_ = true;
    // The value is taken now and delivered later, with the impression event ahead of the paid
    // event.
    AdValue value = detail::AdPaidValue(AdKind::Banner, unit_);
    SdkClock::Post(IfAlive(this, alive_, [value](BannerView& v) {
        v.OnAdImpressionRecorded.Invoke();
        v.OnAdPaid.Invoke(value);
    }));
}

void BannerView::Clicked() {
    SdkClock::Post(IfAlive(this, alive_, [](BannerView& v) { v.OnAdClicked.Invoke(); }));
}

Rect BannerView::ScreenRect() const {
    float d = detail::Density();
    // Sizes scale by density and the width stops at the screen edge: 320 at density 2 is 640, or
    // 600 on a screen 600 wide. The height is at least one unit before scaling.
    float w = size_.width == AdSize::kFullWidth ? detail::ScreenWidth()
                                                : std::min(size_.width * d, detail::ScreenWidth());
    float h = std::max(1, size_.height) * d;
    // The last two arguments are the horizontal and vertical anchor: -1 is left or bottom, 0 the
    // centre, 1 right or top.
    switch (position_) {
        case AdPosition::Top:
            return detail::Place(w, h, 0, 1);
        case AdPosition::Bottom:
            return detail::Place(w, h, 0, -1);
        case AdPosition::TopLeft:
            return detail::Place(w, h, -1, 1);
        case AdPosition::TopRight:
            return detail::Place(w, h, 1, 1);
        case AdPosition::BottomLeft:
            return detail::Place(w, h, -1, -1);
        case AdPosition::BottomRight:
            return detail::Place(w, h, 1, -1);
        case AdPosition::Center:
            return detail::Place(w, h, 0, 0);
    }
    return detail::Place(w, h, 0, -1);
}

void detail::CollectAdNetworkViews(std::vector<OverlayItem>& out) {
    for (BannerView* v : Live()) {
        if (!v->Drawn()) continue;
        OverlayItem item;
        item.ad.kind = OverlayKind::Banner;
        item.ad.sdk = kAdNetworkSdk;
        item.ad.unitId = v->AdUnitId();
        item.ad.rect = v->ScreenRect();
        item.ad.label = AdOverlay::kTestAdLabel;
        item.ad.detail = v->IsCollapsible() ? "Collapsible banner" : "Banner";
        item.onTap = [v](bool) {
            // The list is rebuilt per tap, so the view is alive here.
            v->Clicked();
        };
        out.push_back(std::move(item));
    }
}

}  // namespace engine::sdk
