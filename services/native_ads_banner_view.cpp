/*
 * Requests a native ad whenever the view is enabled and draws it from Update once the loader's
 * callback has raised _isNativeAdLoaded. BG stands in for _content until the first draw. With
 * isNativeFull set, enabling also starts Countdown, which runs independently of the request, so
 * the close button can appear before an ad does.
 */
#include "services/native_ads_banner_view.h"

#include "services/native_ad_draw.h"
#include "services/remote_config_control.h"

using namespace engine;

namespace {
void SetActive(const Ref<GameObject>& g, bool on) {
    if (GameObject* o = g.get()) o->SetActive(on);
}
std::string Whole(float s) {
    // Rounds a non-negative time to the nearest whole number: 2.4 gives 2 and 2.5 gives 3.
    return std::to_string(int(s + 0.5f));
}
}  // namespace

void NativeAdsBannerView::Start() {
    SetActive(_content, false);
    SetActive(BG, true);
}

void NativeAdsBannerView::OnEnable() {
    if (isNativeFull) {
        if (_btnClose) _btnClose->gameObject()->SetActive(false);
        SetActive(_textTime, true);
        StartCoroutine(Countdown());
    }
    // _content is not hidden here, so an ad drawn earlier stays up until the next one arrives.
    RequestNativeAd();
}

bool NativeAdsBannerView::CanClose() const {
    return _btnClose && _btnClose->gameObject()->activeInHierarchy();
}

Routine NativeAdsBannerView::Countdown() {
    // From 3 the text reads 3, 2, 1; the third tick reaches 0, which is not written, and the close
    // button takes over.
    timeShow = kTimeShow;
    if (infoText) infoText->SetText(Whole(timeShow));
    while (timeShow > 0) {
        co_await WaitForSecondsRealtime(1);
        timeShow -= 1;
        if (timeShow > 0 && infoText) infoText->SetText(Whole(timeShow));
    }
    SetActive(_textTime, false);
    if (_btnClose) _btnClose->gameObject()->SetActive(true);
}

void NativeAdsBannerView::RequestNativeAd() {
    _isNativeAdLoaded = false;
    const std::string unit =
        RemoteConfigControl::ValueOrDefault(EnumRemoteVarible::NATIVE_FULL_AD_UNIT_ID).AsString();
    // A new loader each time: the previous one and a late answer of it are dropped.
    loader_ = native_ad_draw::Request(unit, this, [this](std::shared_ptr<sdk::NativeAd> ad) {
        // The ad is stored before the flag goes up, since Draw reads it as soon as Update sees the
        // flag.
        _nativeAd = std::move(ad);
        _isNativeAdLoaded = true;
    });
    loader_->OnNativeAdClicked.Add([] { Log::Info(kClickedLog); });
    loader_->OnNativeAdImpression.Add([] { Log::Info(kImpressionLog); });
    loader_->LoadAd(sdk::AdRequest{});
    Log::Info(kRequestLog);
}

void NativeAdsBannerView::Update() {
    if (!_isNativeAdLoaded) return;
    // Lowered before drawing, so one arrival is drawn once.
    _isNativeAdLoaded = false;
    Draw();
}

void NativeAdsBannerView::Draw() {
    sdk::NativeAd* ad = _nativeAd.get();
    if (!ad) return;
    SetActive(_content, true);
    SetActive(BG, false);
    native_ad_draw::ShowParts(*ad, {_icon.get(), _adChoices.get(), _adHeadline.get(),
                                    _adCallToAction.get(), _adAdvertiser.get()});
    const auto& images = ad->GetImageTextures();
    // Only the first main picture is used; with none, the null hides _iconFull.
    native_ad_draw::ShowPicture(_iconFull.get(), images.empty() ? nullptr : images.front());
    ad->RegisterIconImageGameObject(native_ad_draw::ObjectOf(_iconFull.get()));
    ad->RegisterAdChoicesLogoGameObject(native_ad_draw::ObjectOf(_adChoices.get()));
    ad->RegisterHeadlineTextGameObject(_adHeadLineClickObject);
    ad->RegisterAdvertiserTextGameObject(_adAdvertiserClickObject);
    // The click target is the parent of the call-to-action text, not the text itself. Without a
    // text or a parent, an empty reference is registered.
    Ref<GameObject> cta;
    if (_adCallToAction)
        if (Transform* parent = _adCallToAction->transform()->parent()) cta = parent->gameObject();
    ad->RegisterCallToActionGameObject(cta);
}
