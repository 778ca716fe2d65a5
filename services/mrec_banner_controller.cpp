/*
 * Replaces the bottom banner with an MREC ad for a limited time. ShowBannerNoCapping stops when
 * ads are removed, a remote switch then chooses between the plain banner and the zone, and Zone
 * shows the MREC or requests one. AutoClose ends the zone after a remotely configured delay
 * through CloseMrecBanner, which brings the banner back; HideBanner clears the zone without doing
 * so. Build creates the objects in code.
 */
#include "services/mrec_banner_controller.h"

#include "engine/device/screen.h"
#include "engine/sdk/mediation.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "services/ads_manager.h"
#include "services/remote_config_control.h"

using namespace engine;
using K = EnumRemoteVarible;

void MrecBannerController::Awake() {
    instance_ = this;
}

void MrecBannerController::OnDestroy() {
    if (instance_.get() == this) instance_.reset();
}

void MrecBannerController::Start() {
    // The backdrop is the MREC's height in canvas units plus a margin; it stands on the bottom.
    RectTransform* rect = _nativeBannerRect.get();
    if (!rect || !_canvasRect) return;
    // Without an AdsManager the height is taken as 250 density-independent units.
    const float mrecPx = AdsManager::Instance() ? AdsManager::Instance()->GetMRecPixelSize().y
                                                : 250 * sdk::Mediation::GetScreenDensity();
    const float canvasH = _canvasRect->rect().height;
    // Converts pixels to canvas units: 500 px on a screen 2000 px high, with a canvas 1000 units
    // high, gives 250 before the margin. The max keeps a zero screen height from dividing by zero.
    const float h = mrecPx * canvasH / float(std::max(1, Screen::Height())) + kBackdropMargin;
    rect->SetSizeDelta({rect->sizeDelta().x, h});
    // Build anchors the backdrop to the bottom edge with a centred pivot, so half its height puts
    // its lower side on that edge.
    rect->SetAnchoredPosition({rect->anchoredPosition().x, h / 2});
}

void MrecBannerController::ShowBannerNoCapping() {
    Log::Info(kShowNoCappingLog);
    AdsManager* ads = AdsManager::Instance();
    if (!ads || ads->IsRemoveAds()) return;
    ShowBannerCustomRefreshNoCapping();
}

void MrecBannerController::ShowBannerCustomRefreshNoCapping() {
    // Cancels a pending AutoClose, whose older timer would otherwise cut the new showing short.
    StopAllCoroutines();
    if (!RemoteConfigControl::ValueOrDefault(K::mrec_banner_on_off).AsBool()) {
        _isShow = false;
        if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner();
        return;
    }
    _isShow = true;
    StartCoroutine(Zone());
}

Routine MrecBannerController::Zone() {
    AdsManager* ads = AdsManager::Instance();
    // An MREC already up through the facade belongs to its screen, which brings the banner back
    // when it hides it: the zone stands down instead of keeping the banner away for good.
    if (!ads || ads->IsMrecShow()) {
        // No AutoClose is started on this path, so this controller does not touch the other
        // screen's MREC later.
        _isShow = false;
        co_return;
    }
    if (ads->IsMrecLoaded()) {
        ShowMREC();
        if (GameObject* zone = _mrecBannerZone.get()) zone->SetActive(true);
        // The banner goes only once the MREC has been shown in its place.
        ads->HideBanner();
    } else {
        // Only requests an ad; this pass shows no MREC and leaves the banner alone.
        ads->LoadMREC();
    }
    StartCoroutine(AutoClose());
}

Routine MrecBannerController::AutoClose() {
    // Real time, so the zone also closes while game time is stopped.
    co_await WaitForSecondsRealtime(
        float(RemoteConfigControl::ValueOrDefault(K::time_auto_close_mrec_banner).AsLong()));
    CloseMrecBanner();
}

void MrecBannerController::ShowBanner() {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner();
}

void MrecBannerController::HideBanner() {
    Log::Info(kHideBannerLog);
    _isShow = false;
    // A pending AutoClose would otherwise bring the banner back after this call.
    StopAllCoroutines();
    HideMREC();
    if (GameObject* zone = _mrecBannerZone.get()) zone->SetActive(false);
}

void MrecBannerController::CloseMrecBanner() {
    _isShow = false;
    HideMREC();
    if (GameObject* zone = _mrecBannerZone.get()) zone->SetActive(false);
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner();
}

void MrecBannerController::ShowMREC() {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    // The position is set before showing, so the ad comes up at the bottom centre, over the
    // backdrop.
    sdk::Mediation::UpdateMRecPosition(ads->MrecUnit(), sdk::Mediation::Position::BottomCenter);
    sdk::Mediation::ShowMRec(ads->MrecUnit());
}

void MrecBannerController::HideMREC() {
    if (AdsManager* ads = AdsManager::Instance()) sdk::Mediation::HideMRec(ads->MrecUnit());
}

MrecBannerController* MrecBannerController::Build(Transform* canvas) {
    GameObject* root = UiObject::Create("MrecBannerZone", canvas);
    RectTransform* whole = UiObject::Rect(root);
    whole->SetAnchors({0, 0}, {1, 1});
    whole->SetSizeDelta({0, 0});
    auto* zone = root->AddComponent<MrecBannerController>();
    GameObject* backdrop = UiObject::Create("Backdrop", root->transform());
    RectTransform* rect = UiObject::Rect(backdrop);
    rect->SetAnchors({0, 0}, {1, 0});
    rect->SetPivot({0.5f, 0.5f});
    // A provisional height; Start replaces it with the measured one.
    rect->SetSizeDelta({0, 500});
    auto* img = backdrop->AddComponent<ui::Image>();
    img->SetColor(Color(0.12f, 0.12f, 0.16f, 0.92f));
    backdrop->SetActive(false);
    // Only the backdrop is toggled. The controller sits on the root, which stays active, so hiding
    // the zone does not switch off the object that runs its coroutines.
    zone->_mrecBannerZone = backdrop;
    zone->_nativeBannerRect = rect;
    zone->_canvasRect = UiObject::Rect(canvas->gameObject());
    return zone;
}
