#include "core/setting.h"

#include "app/sound_controller.h"
#include "core/global_config.h"
#include "core/panel_actions.h"
#include "engine/storage/save_store.h"
#include "engine/ui/image.h"
#include "foundation/holds.h"
#include "services/ads_manager.h"
#include "services/mrec_banner_controller.h"

using namespace engine;

void Setting::Awake() {
    if (btnMussic)
        btnMussic->onClick.AddListener([this] {
            EventBtnMussic();
            panel_actions::TapSound();
        });
    // Switching sound off: the tap starts while sound is still on.
    if (btnSound)
        btnSound->onClick.AddListener([this] {
            if (isSound) panel_actions::TapSound();
            EventBtnSound();
        });
    if (btnHaptic)
        btnHaptic->onClick.AddListener([this] {
            panel_actions::TapSound();
            EventBtnHaptic();
        });
    if (btnClosed)
        btnClosed->onClick.AddListener([this] {
            panel_actions::TapSound();
            OnClicekedButtonClose();
        });
}

void Setting::OnEnable() {
    AdsManager* ads = AdsManager::Instance();
    if (MrecBannerController* zone = MrecBannerController::I(); zone && zone->_isShow) {
        zone->HideBanner();
        if (ads) ads->ShowBanner();
    }
    foundation::GamePause().Hold(kPauseHolder);
    GlobalConfig::Ins()->isOpenSetting = true;
    isSound = SaveStore::Load<bool>(SoundController::kSoundKey, true);
    isMussic = SaveStore::Load<bool>(SoundController::kMusicKey, true);
    isHaptic = SaveStore::Load<bool>(SoundController::kVibrationKey, true);
    Picture(btnSound.get(), isSound);
    Picture(btnMussic.get(), isMussic);
    Picture(btnHaptic.get(), isHaptic);
    OnShow();
}

void Setting::OnDisable() {
    if (GlobalConfig* gc = GlobalConfig::Existing()) gc->isOpenSetting = false;
    // Put away by anything other than its close button (a scene change, closing every screen):
    // its pause and room lock go with it.
    if (_isShow) OnHide();
    foundation::GamePause().Release(kPauseHolder);
}

void Setting::OnShow() {
    _isShow = true;
    if (AdsManager* ads = AdsManager::Instance()) {
        _isShowMREC = ads->IsMrecShow();
        ads->ShowMrecCustom();
    }
    foundation::RoomLock().Hold(kPauseHolder);
}

void Setting::OnHide() {
    _isShow = false;
    if (AdsManager* ads = AdsManager::Instance()) {
        ads->TryToReInit();
        if (_isShowMREC) {
            ads->ShowMrecCustom();
        } else {
            ads->HideMRec();
            ads->ShowBanner();
        }
    }
    foundation::RoomLock().Release(kPauseHolder);
}

void Setting::OnClicekedButtonClose() {
    if (!_isShow) return;  // already closing: its hide runs once
    if (anim) anim->Play(kStateClose);
    foundation::GamePause().Release(kPauseHolder);
    // Counted on real time: another holder may keep game time still, and the popup must go.
    closing_ = StartCoroutine(CloseAfterOutro());
    OnHide();
}

Routine Setting::CloseAfterOutro() {
    co_await WaitForSecondsRealtime(kCloseDelay);
    CloseDirectly();
}

void Setting::Open() {
    // Opened again during its outro: it stays, and opens afresh.
    StopCoroutine(closing_);
    if (gameObject()->activeSelf() && !_isShow) gameObject()->SetActive(false);
    UICanvas::Open();
}

void Setting::Picture(ui::Button* b, bool on) {
    if (!b) return;
    if (auto* img = b->GetComponent<ui::Image>()) {
        img->SetSprite(on ? UIBtn : UILockBtn);
        img->SetNativeSize();
    }
}

void Setting::EventBtnMussic() {
    isMussic = !isMussic;
    Picture(btnMussic.get(), isMussic);
    SoundController::Ins()->SetMusicOn(isMussic);
}

void Setting::EventBtnHaptic() {
    isHaptic = !isHaptic;
    Picture(btnHaptic.get(), isHaptic);
    SoundController::Ins()->SetVibrationOn(isHaptic);
}

// The switch-off tap was started by the button before this; the sources go quiet in the same
// frame, so that tap is still heard.
void Setting::EventBtnSound() {
    bool wasOn = isSound;
    Picture(btnSound.get(), !wasOn);
    SoundController::Ins()->SetSoundOn(!wasOn);
    if (!wasOn) panel_actions::TapSound();
    isSound = !wasOn;
}

void Setting::EvenBtnSetting() {
    panel_actions::TapSound();
}

void Setting::OnClickBtnClosed() {
    panel_actions::TapSound();
}
