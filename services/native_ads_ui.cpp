/*
 * Runs one card from listing to drawing: Awake adds it to NativeAdsController, Start requests an
 * ad if cards are allowed, and the loader's callback leaves the ad for Update to draw. Update also
 * repeats the CardsAllowed test on each call and shows the placeholder whenever _content is off.
 * OnDestroy takes the card off the list.
 */
#include "services/native_ads_ui.h"

#include "services/native_ad_draw.h"
#include "services/native_ads_controller.h"
#include "services/remote_config_control.h"

using namespace engine;
using native_ad_draw::ObjectOf;

namespace {
void SetActive(const Ref<GameObject>& g, bool on) {
    if (GameObject* o = g.get()) o->SetActive(on);
}
}  // namespace

void NativeAdsUI::Awake() {
    NativeAdsController::Ins()->Add(this);
}

void NativeAdsUI::OnDestroy() {
    // Existing can give null, and then there is no list to leave.
    if (NativeAdsController* c = NativeAdsController::Existing()) c->Remove(this);
}

void NativeAdsUI::Start() {
    SetActive(_loading, true);
    if (NativeAdsController::CardsAllowed()) RequestNativeAd();
    SetActive(_content, false);
}

void NativeAdsUI::RequestNativeAd() {
    const std::string unit =
        RemoteConfigControl::ValueOrDefault(EnumRemoteVarible::NATIVE_AD_UNIT_ID).AsString();
    // The earlier loader goes with its handlers: a late answer for it draws nothing.
    loader_ = native_ad_draw::Request(unit, this, [this](std::shared_ptr<sdk::NativeAd> ad) {
        nativeAd = std::move(ad);
        nativeAdLoaded = true;
    });
    loader_->LoadAd(sdk::AdRequest{});
}

void NativeAdsUI::Update() {
    // Cards made after the switch was first read (pooled list cells), or a switch fetched late,
    // hide the same way.
    if (!NativeAdsController::CardsAllowed()) {
        // Nothing in this class turns the object on again.
        gameObject()->SetActive(false);
        return;
    }
    if (nativeAdLoaded) {
        // Lowered before drawing, so one arrival is drawn once.
        nativeAdLoaded = false;
        Draw();
    }
    // activeSelf reads the content's own switch, so a hidden parent does not make a filled card
    // look empty.
    const bool filled = _content && _content->activeSelf();
    SetActive(_loading, !filled);
}

void NativeAdsUI::Draw() {
    sdk::NativeAd* ad = nativeAd.get();
    if (!ad) return;
    SetActive(_content, true);
    native_ad_draw::ShowParts(*ad, {_icon.get(), _adChoices.get(), _adHeadline.get(),
                                    _adCallToAction.get(), _adAdvertiser.get()});
    // Registration follows drawing and covers hidden parts too; a view that is not set registers
    // an empty reference.
    ad->RegisterIconImageGameObject(ObjectOf(_icon.get()));
    ad->RegisterAdChoicesLogoGameObject(ObjectOf(_adChoices.get()));
    ad->RegisterHeadlineTextGameObject(ObjectOf(_adHeadline.get()));
    ad->RegisterCallToActionGameObject(ObjectOf(_adCallToAction.get()));
    ad->RegisterAdvertiserTextGameObject(ObjectOf(_adAdvertiser.get()));
}

void NativeAdsUI::SetupActiveInteractive(bool isActive) {
    if (_icon) _icon->SetRaycastTarget(isActive);
}
