/*
 * Polls the network each frame and opens or closes the overlay from what it finds. Opening takes
 * the room lock and the pause and remembers whether the MREC was showing; closing gives these back
 * at once and lets a routine switch the content off after the animation. _isShow decides which
 * change Update looks for next, while locked_ pairs each hold with a single release.
 */
#include "core/panel_no_internet.h"

#include "core/global_config.h"
#include "core/panel_rating.h"
#include "core/setting.h"
#include "engine/device/launcher.h"
#include "engine/device/network.h"
#include "foundation/holds.h"
#include "foundation/ui_manager.h"
#include "services/ads_manager.h"
#include "services/native_full_controller.h"
#include "services/remote_config_control.h"

using namespace engine;

namespace {
void SetActive(const Ref<GameObject>& g, bool on) {
    if (GameObject* o = g.get()) o->SetActive(on);
}
}  // namespace

void PanelNoInternet::Awake() {
    if (_btnOk) _btnOk->onClick.AddListener([this] { OnBtnOkClicked(); });
    GlobalConfig::Ins()->noInternet = _content;
}

void PanelNoInternet::Update() {
    const NetworkReachability r = Network::Reachability();
    // The remote switch is asked only while closed: turning it off does not close an overlay that
    // is already up.
    if (!_isShow) {
        const bool allowed =
            RemoteConfigControl::ValueOrDefault(EnumRemoteVarible::offline_play_on_off).AsBool();
        if (r == NetworkReachability::NotReachable && allowed) OnShow();
    } else if (r == NetworkReachability::ReachableViaCarrierDataNetwork ||
               r == NetworkReachability::ReachableViaLocalAreaNetwork) {
        OnHide();
    }
}

void PanelNoInternet::OnShow() {
    if (!locked_) {
        locked_ = true;
        foundation::RoomLock().Hold(kHolder);
        foundation::GamePause().Hold(kHolder);
    }
    _isShow = true;
    // Offline again during the closing animation: the overlay opens afresh, not half-closed.
    const bool closing = outro_.IsRunning();
    // The closing flag is read before this stop, because the cleared handle could no longer tell.
    StopCoroutine(outro_);
    outro_ = {};
    // Already open: going on would find the MREC hidden, store false in _isShowMREC, and OnHide
    // would then not bring it back.
    if (_content && _content->activeSelf() && !closing) return;
    if (_anim) _anim->Play(kStateOpen);
    SetActive(_content, true);
    SetActive(_content1, true);
    // Read afresh: closing gave the MREC back, and it goes again.
    AdsManager* ads = AdsManager::Instance();
    _isShowMREC = ads && ads->IsMrecShow();
    if (_isShowMREC) ads->HideMRec();
}

void PanelNoInternet::OnHide() {
    _isShow = false;
    // Only this overlay's own pause goes: the settings popup or the native panel keep theirs.
    if (locked_) {
        locked_ = false;
        foundation::GamePause().Release(kHolder);
        foundation::RoomLock().Release(kHolder);
    }
    if (AdsManager* ads = AdsManager::Instance()) {
        ads->TryToReInit();
        if (_isShowMREC) {
            if (PanelRating::_isShow)
                ads->ShowMRec(AdsManager::Position::BottomCenter);
            else
                ads->ShowMrecCustom();
        }
    }
    _isShowMREC = false;
    if (_anim) _anim->Play(kStateClose);
    outro_ = StartCoroutine(Outro());
}

Routine PanelNoInternet::Outro() {
    // Real time, because another holder may still keep the game paused.
    co_await WaitForSecondsRealtime(kOutroLength);
    outro_ = {};
    DeActiceContent();
}

void PanelNoInternet::DeActiceContent() {
    // An overlay shown again in the meantime stays up, whoever makes this late call.
    if (_isShow) return;
    SetActive(_content, false);
    SetActive(_content1, false);
}

void PanelNoInternet::OnDisable() {
    // Put away with the scene: nothing stays held for it.
    if (locked_) {
        // With locked_ cleared, a later OnHide does not release the holds twice.
        locked_ = false;
        foundation::GamePause().Release(kHolder);
        foundation::RoomLock().Release(kHolder);
    }
}

void PanelNoInternet::OnBtnOkClicked() {
    Launcher::OpenSettings(SettingsScreen::Wifi);
}
