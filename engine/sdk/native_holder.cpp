/*
 * Runs native-ad holders that fetch an ad after a delay and offer it to the overlay as a tappable
 * card. Each holder enters a shared list on construction and leaves it on destruction, and the
 * overlay collector walks that list for holders that can be drawn. A fetch reads its scripted or
 * configured answers up front, and the delayed callback then stores the ad and raises the events.
 * Taps on a card come back through the holder as a posted click event.
 */
#include "engine/sdk/native_holder.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/stand_in.h"
#include "engine/sdk/answer.h"
#include "engine/sdk/call_log.h"
#include "engine/sdk/overlay_sources.h"
#include "engine/sdk/sdk_clock.h"
#include "engine/sdk/settings.h"

namespace engine::sdk {
namespace {
constexpr const char* kSdk = "native_holder";
constexpr int kIconSize = 96, kImageWidth = 320, kImageHeight = 180;

struct Script {
    Answer<bool> fill{"native_holder.fill", true};
    Answer<bool> overlay{"native_holder.overlay_asset", false};
    Answer<double> latency{"native_holder.latency", 0, &Settings::Seconds};
    unsigned serial = 0;
};
// The views of the running engine.
struct Views {
    std::vector<NativeAdHolder*> live;
};
using Stand = StandIn<Script, Views>;
constexpr auto Sc = &Stand::Get;

std::vector<NativeAdHolder*>& Live() {
    return Stand::Kept().live;
}
}  // namespace

NativeAdHolder::NativeAdHolder(Rect rect) : rect_(rect) {
    Live().push_back(this);
}

NativeAdHolder::~NativeAdHolder() {
    // KeptIfAny can yield null, and then there is no list to leave.
    if (Views* v = Stand::KeptIfAny()) std::erase(v->live, this);
}

void NativeAdHolder::FetchAd() {
    CallLog::Record(kSdk, "FetchAd", {canvas_ ? "canvas" : "no canvas"});
    ad_.reset();
    // Each fetch makes earlier ones stale. If a second fetch starts while the first is waiting,
    // the token goes from 1 to 2, and the first callback sees 1 != 2 and returns without raising
    // an event.
    unsigned token = ++fetchToken_;
    // These answers and the latency are read now, so script changes affect later fetches, not one
    // already waiting.
    bool fill = Sc().fill(), overlay = Sc().overlay();
    SdkClock::After(Sc().latency(), [self = this, weak = std::weak_ptr<int>(alive_), token, fill,
                                     overlay] {
        if (!weak.lock() || self->fetchToken_ != token) return;
        // The canvas is checked on arrival, so it may be set after FetchAd. This test precedes the
        // fill test, so a holder with neither reports "no canvas".
        if (!self->canvas_) {
            Log::Warning("native holder: an ad arrived for a holder without a canvas; dropped");
            self->OnAdFailed.Invoke("no canvas");
            return;
        }
        if (!fill) {
            self->OnAdFailed.Invoke("no fill");
            return;
        }
        auto ad = std::make_unique<HolderAd>();
        unsigned serial = ++Sc().serial;
        ad->headline = Settings::Text("native_holder.headline", "Test native ad");
        ad->callToAction = Settings::Text("native_holder.call_to_action", "Open");
        ad->advertiser = Settings::Text("native_holder.advertiser", "Test advertiser");
        // Icon and image share one number: the first ad passes 101 to both generators.
        ad->icon = std::make_shared<const Image>(GenerateIcon(kIconSize, serial + 100));
        ad->image =
            std::make_shared<const Image>(GeneratePicture(kImageWidth, kImageHeight, serial + 100));
        ad->hasOverlayAsset = overlay;
        // The ad is stored before the events are raised, so handlers can already read it through
        // Ad(). OnOverlayAsset follows each successful load, with false as well as true.
        self->ad_ = std::move(ad);
        self->OnAdLoaded.Invoke();
        self->OnOverlayAsset.Invoke(overlay);
    });
}

void NativeAdHolder::Clicked() {
    CallLog::Record(kSdk, "Click");
    // The click is posted, not raised inside the tap; if the holder is destroyed in between, the
    // event is dropped.
    SdkClock::Post([self = this, weak = std::weak_ptr<int>(alive_)] {
        if (weak.lock()) self->OnAdClicked.Invoke();
    });
}

void NativeHolderScript::SetFill(bool fill) {
    Sc().fill.Script(fill);
}
void NativeHolderScript::SetLatency(double seconds) {
    Sc().latency.Script(seconds);
}
void NativeHolderScript::SetOverlayAsset(bool hasOverlayAsset) {
    Sc().overlay.Script(hasOverlayAsset);
}
void NativeHolderScript::Reset() {
    Stand::Reset();
}

void detail::CollectHolderViews(std::vector<OverlayItem>& out) {
    for (NativeAdHolder* h : Live()) {
        // Drawn() requires an ad, which is what makes the Ad() dereferences below valid.
        if (!h->Drawn()) continue;
        OverlayItem item;
        item.ad.kind = OverlayKind::NativeCard;
        item.ad.sdk = kSdk;
        item.ad.rect = h->GetRect();
        item.ad.label = h->Ad()->headline;
        item.ad.detail = h->Ad()->callToAction;
        item.ad.icon = h->Ad()->icon;
        // The close-button flag is ignored, so either kind of tap counts as a click.
        item.onTap = [h](bool) { h->Clicked(); };
        out.push_back(std::move(item));
    }
}

}  // namespace engine::sdk
