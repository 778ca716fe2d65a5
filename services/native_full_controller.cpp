#include "services/native_full_controller.h"

#include "services/ads_manager.h"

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

void NativeFullController::ShowNativeFull() {
    SetActive(_nativeFull, true);
    SetActive(_blockClick, true);
    AdsManager* ads = AdsManager::Instance();
    // Opened again while open: the MREC is already hidden, keep what was up the first time.
    if (!IsShowNative && ads) {
        IsShowMrec = ads->IsMrecShow();
        IsShowCustomMrec = ads->IsMrecCustomShow();
    }
    IsShowNative = true;
    engine::Time::SetTimeScale(0);
    if (ads) {
        ads->ShowBanner();
        ads->HideMRec();
    }
}

void NativeFullController::HideNativeFull() {
    SetActive(_nativeFull, false);
    SetActive(_blockClick, false);
    IsShowNative = false;
    AdsManager* ads = AdsManager::Instance();
    // The fake interstitial on top still holds time until its own close button.
    if (!ads || !ads->IsIntersFakeShow()) engine::Time::SetTimeScale(1);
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
