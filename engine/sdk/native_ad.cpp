/*
 * Builds native ads from settings and generated pictures, and reports their impression and revenue
 * once the game registers a scene object for them. A load request settles fill at once, then waits
 * for the ad network's delay before raising either the loaded or the failed event. The loaded ad
 * carries a callback that its first successful registration runs, which posts the loader's
 * impression event and then the ad's own paid event. Loader and ad can die independently, so
 * delayed work checks a weak pointer before touching either.
 */
#include "engine/sdk/native_ad.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/stand_in.h"
#include "engine/sdk/ad_network_internal.h"
#include "engine/sdk/call_log.h"
#include "engine/sdk/sdk_clock.h"
#include "engine/sdk/settings.h"

namespace engine::sdk {
namespace {
using detail::AdKind;
using detail::kAdNetworkSdk;

constexpr int kIconSize = 96, kAdChoicesSize = 24, kImageWidth = 320, kImageHeight = 180;

struct World {
    unsigned serial = 0;
};
constexpr auto W = &StandIn<World>::Get;
}  // namespace

// With the icon setting off, GetIconTexture returns null; with the image setting off,
// GetImageTextures returns an empty list. Callers must handle both.
NativeAd::NativeAd(std::string unit, unsigned serial, std::function<void()> onImpression)
    : unit_(std::move(unit)), onImpression_(std::move(onImpression)) {
    headline_ = Settings::Text("ad_network.native.headline", "Test native ad");
    callToAction_ = Settings::Text("ad_network.native.call_to_action", "Install");
    advertiser_ = Settings::Text("ad_network.native.advertiser", "Test advertiser");
    // A garbled ad (tests, the settings file) may come without its pictures.
    if (Settings::Flag("ad_network.native.icon", true))
        icon_ = std::make_shared<const Image>(GenerateIcon(kIconSize, serial));
    adChoices_ = std::make_shared<const Image>(GenerateAdChoicesLogo(kAdChoicesSize));
    if (Settings::Flag("ad_network.native.image", true))
        images_.push_back(
            std::make_shared<const Image>(GeneratePicture(kImageWidth, kImageHeight, serial)));
    response_ = detail::AdResponse(AdKind::Native);
}

// The call is logged before the null check, so a failed attempt shows up as "null". A null object
// does not use up the impression: registering null, then an icon, then a headline returns false,
// true, true and runs the callback once, at the icon.
bool NativeAd::Register(const char* call, const Ref<GameObject>& obj) {
    GameObject* go = obj.get();
    CallLog::Record(kAdNetworkSdk, call, {unit_, go ? go->name : "null"});
    if (!go) {
        Log::Warningf("ad network: ", call, " with no object");
        return false;
    }
    if (!impressionRecorded_) {
        impressionRecorded_ = true;
        if (onImpression_) onImpression_();
    }
    return true;
}

bool NativeAd::RegisterIconImageGameObject(Ref<GameObject> obj) {
    return Register("NativeAd.RegisterIconImageGameObject", obj);
}
bool NativeAd::RegisterAdChoicesLogoGameObject(Ref<GameObject> obj) {
    return Register("NativeAd.RegisterAdChoicesLogoGameObject", obj);
}
bool NativeAd::RegisterHeadlineTextGameObject(Ref<GameObject> obj) {
    return Register("NativeAd.RegisterHeadlineTextGameObject", obj);
}
bool NativeAd::RegisterCallToActionGameObject(Ref<GameObject> obj) {
    return Register("NativeAd.RegisterCallToActionGameObject", obj);
}
bool NativeAd::RegisterAdvertiserTextGameObject(Ref<GameObject> obj) {
    return Register("NativeAd.RegisterAdvertiserTextGameObject", obj);
}

NativeAdLoader::NativeAdLoader(std::string unit) : unit_(std::move(unit)) {
    CallLog::Record(kAdNetworkSdk, "NativeAdLoader", {unit_});
}

void NativeAdLoader::LoadAd(const AdRequest& request) {
    CallLog::Record(kAdNetworkSdk, "NativeAdLoader.LoadAd", {unit_});
    // Fill is settled here, at request time, so a setting changed during the delay does not alter
    // this load.
    bool fill = detail::AdFill(AdKind::Native, unit_);
    std::weak_ptr<int> weak = alive_;
    NativeAdLoader* self = this;
    std::string unit = unit_;
    detail::AfterAdLoad(
        AdKind::Native, unit_,
        [self, weak, unit, fill] {
            if (!weak.lock()) return;
            if (!fill) {
                self->OnAdFailedToLoad.Invoke(AdError{AdErrorCode::NoFill, "No fill."});
                return;
            }
            // The callback needs the ad, but the ad's constructor needs the callback, so the
            // holder is filled in afterwards. It holds a weak pointer because the ad owns the
            // callback; a shared one would form a cycle and the ad would never be freed.
            auto holder = std::make_shared<std::weak_ptr<NativeAd>>();
            auto onImpression = [self, weak, unit, holder] {
                AdValue value = detail::AdPaidValue(AdKind::Native, unit);
                // The two checks are separate: an ad that outlives its loader still gets its paid
                // event, while the impression event is dropped.
                SdkClock::Post([self, weak, holder, value] {
                    if (weak.lock()) self->OnNativeAdImpression.Invoke();
                    if (auto ad = holder->lock()) ad->OnPaidEvent.Invoke(value);
                });
            };
            auto ad = std::make_shared<NativeAd>(unit, ++W().serial, onImpression);
            *holder = ad;
            self->OnNativeAdLoaded.Invoke(ad);
        },
        [self, weak](const AdError& e) {
            if (weak.lock()) self->OnAdFailedToLoad.Invoke(e);
        });
}

}  // namespace engine::sdk
