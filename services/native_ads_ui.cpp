#include "services/native_ads_ui.h"

#include "services/ads_manager.h"
#include "services/native_ad_draw.h"
#include "services/native_ads_controller.h"
#include "services/remote_config_control.h"

using namespace engine;
using native_ad_draw::ShowPicture;
using native_ad_draw::ShowText;

namespace {
void SetActive(const Ref<GameObject>& g, bool on) {
    if (GameObject* o = g.get()) o->SetActive(on);
}
}  // namespace

void NativeAdsUI::Awake() {
    NativeAdsController::Ins()->Add(this);
}

void NativeAdsUI::OnDestroy() {
    if (NativeAdsController* c = NativeAdsController::Existing()) c->Remove(this);
}

void NativeAdsUI::Start() {
    SetActive(_loading, true);
    AdsManager* ads = AdsManager::Instance();
    if (!ads || !ads->IsRemoveAds()) RequestNativeAd();
    SetActive(_content, false);
}

void NativeAdsUI::RequestNativeAd() {
    const std::string unit =
        RemoteConfigControl::ValueOrDefault(EnumRemoteVarible::NATIVE_AD_UNIT_ID).AsString();
    // The earlier loader goes with its handlers: a late answer for it draws nothing.
    loader_ = std::make_unique<sdk::NativeAdLoader>(unit);
    Ref<NativeAdsUI> self(this);
    loader_->OnNativeAdLoaded.Add([self](std::shared_ptr<sdk::NativeAd> ad) {
        if (!self) return;
        self->nativeAd = std::move(ad);
        self->nativeAdLoaded = true;
    });
    loader_->LoadAd(sdk::AdRequest{});
}

void NativeAdsUI::Update() {
    // Cards made after the switch was first read (pooled list cells), or a switch fetched late,
    // hide the same way.
    if (!NativeAdsController::CardsAllowed()) {
        gameObject()->SetActive(false);
        return;
    }
    if (nativeAdLoaded) {
        nativeAdLoaded = false;
        Draw();
    }
    const bool filled = _content && _content->activeSelf();
    SetActive(_loading, !filled);
}

void NativeAdsUI::Draw() {
    sdk::NativeAd* ad = nativeAd.get();
    if (!ad) return;
    SetActive(_content, true);
    ShowPicture(_icon.get(), ad->GetIconTexture());
    ShowPicture(_adChoices.get(), ad->GetAdChoicesLogoTexture());
    ShowText(_adHeadline.get(), ad->GetHeadlineText());
    ShowText(_adCallToAction.get(), ad->GetCallToActionText());
    ShowText(_adAdvertiser.get(), ad->GetAdvertiserText());
    auto objectOf = [](auto& view) {
        return view ? Ref<GameObject>(view->gameObject()) : Ref<GameObject>();
    };
    ad->RegisterIconImageGameObject(objectOf(_icon));
    ad->RegisterAdChoicesLogoGameObject(objectOf(_adChoices));
    ad->RegisterHeadlineTextGameObject(objectOf(_adHeadline));
    ad->RegisterCallToActionGameObject(objectOf(_adCallToAction));
    ad->RegisterAdvertiserTextGameObject(objectOf(_adAdvertiser));
}

void NativeAdsUI::SetupActiveInteractive(bool isActive) {
    if (_icon) _icon->SetRaycastTarget(isActive);
}
