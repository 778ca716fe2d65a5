#include "services/native_full_controller.h"

#include "foundation/holds.h"
#include "services/ads_manager.h"
#include "services/remote_config_control.h"

namespace {
void SetActive(const engine::Ref<engine::GameObject>& g, bool on) {
    if (engine::GameObject* o = g.get()) o->SetActive(on);
}
}  // namespace

void NativeFullController::Awake() {
    instance_ = this;
}

void NativeFullController::OnDestroy() {
    if (instance_.get() == this) instance_.reset();
}

bool NativeFullController::ShowNativeFull() {
    AdsManager* ads = AdsManager::Instance();
    // Its panel gone with the scene that drew it: no invisible pause nobody can close.
    if (!_nativeFull) return false;
    if ((ads && ads->IsRemoveAds()) ||
        !RemoteConfigControl::ValueOrDefault(EnumRemoteVarible::native_ad_on_off).AsBool())
        return false;
    SetActive(_nativeFull, true);
    SetActive(_blockClick, true);
    // Opened again while open: the MREC is already hidden, keep what was up the first time.
    if (!IsShowNative && ads) {
        IsShowMrec = ads->IsMrecShow();
        IsShowCustomMrec = ads->IsMrecCustomShow();
    }
    IsShowNative = true;
    foundation::GamePause().Hold(kPauseHolder);
    if (ads) {
        ads->ShowBanner();
        ads->HideMRec();
    }
    return true;
}

bool NativeFullController::BackKey() {
    if (!IsShowNative) return false;
    // No close before the countdown is over, the key included; a panel without its view closes.
    if (!_view || _view->CanClose()) HideNativeFull();
    return true;
}

void NativeFullController::HideNativeFull() {
    SetActive(_nativeFull, false);
    SetActive(_blockClick, false);
    IsShowNative = false;
    AdsManager* ads = AdsManager::Instance();
    // Another holder (the fake interstitial on top, the settings) keeps time still.
    foundation::GamePause().Release(kPauseHolder);
    if (!ads) return;
    if (IsShowMrec) {
        if (IsShowCustomMrec)
            ads->ShowMrecCustom();
        else
            ads->ShowMRec();
    }
    IsShowMrec = false;
    IsShowCustomMrec = false;
    ads->RunCallBackInters();
}
