/*
 * Runs the choice between touch and voice and starts the level through CallBack once a choice is
 * valid. Touch starts at once; voice first needs the microphone permission, whose answer can come
 * from the request itself or from the app's return to the foreground. Both ways meet in
 * VoiceStart, and isAccess marks a voice request that is still waiting. While the screen is
 * enabled, tweens are paused.
 */
#include "core/mode_play_select.h"

#include "app/get_audio_input.h"
#include "core/global_config.h"
#include "core/home_panel.h"
#include "core/level_manager.h"
#include "core/manager_game.h"
#include "core/panel_actions.h"
#include "engine/device/permissions.h"
#include "engine/tween/game_tween.h"
#include "foundation/ui_manager.h"
#include "services/ads_manager.h"
#include "services/mrec_banner_controller.h"

using namespace engine;
using namespace panel_actions;

ModePlaySelect* ModePlaySelect::OpenChoice(ManagerGame* hub) {
    UIManager* m = UIManager::Ins();
    // A screen the manager has not loaded yet is taken from the scene when the hub has one; in the
    // other cases the manager opens its own.
    if (!m->IsLoaded<ModePlaySelect>()) {
        ModePlaySelect* scene = hub ? hub->panelModePlay.get() : nullptr;
        if (scene) return m->InitOnGame<ModePlaySelect>(scene);
    }
    return m->OpenUI<ModePlaySelect>();
}

void ModePlaySelect::Awake() {
    if (btnBack) btnBack->onClick.AddListener(this, &ModePlaySelect::OnClickedBack);
    if (btnVoice) btnVoice->onClick.AddListener(this, &ModePlaySelect::OnClickedVoice);
    if (btnTapAndHold)
        btnTapAndHold->onClick.AddListener(this, &ModePlaySelect::OnClickedTapAndHold);
}

void ModePlaySelect::OnEnable() {
    if (toastRequirePermit) toastRequirePermit->SetActive(false);
    StartCoroutine(ShowMrecWhenHomeHidden());
    // A voice request left from an earlier showing must not start a level now.
    isAccess = false;
    // Paired with PlayAll in OnDisable; without that call the tweens would stay paused after the
    // screen goes.
    GameTween::PauseAll();
}

void ModePlaySelect::OnDisable() {
    GameTween::PlayAll();
}

Routine ModePlaySelect::ShowMrecWhenHomeHidden() {
    co_await WaitUntil([] {
        ManagerGame* hub = ManagerGame::Existing();
        HomePanel* home = hub ? hub->HomePanel() : nullptr;
        // A missing hub or home panel counts as hidden, so the wait cannot hang on it.
        return !home || !home->gameObject()->activeInHierarchy();
    });
    if (MrecBannerController* zone = MrecBannerController::I()) zone->HideBanner();
    if (AdsManager* ads = Ads()) {
        ads->ShowBanner();
        ads->ShowMrecCustom();
    }
}

void ModePlaySelect::OnClickedTapAndHold() {
    GlobalConfig::Ins()->ModePlay = MODEPLAY::TAPANDHOLD;
    if (AdsManager* ads = Ads()) ads->HideMRec();
    CloseDirectly();
    // The callback is copied first, so it stays alive even if CallBack is reassigned while it
    // runs.
    if (auto call = CallBack) call();
}

void ModePlaySelect::OnClickedVoice() {
    TapSound();
    GlobalConfig::Ins()->ModePlay = MODEPLAY::VOICE;
    // Must be set before any path to VoiceStart, which returns at once without it.
    isAccess = true;
    callBackPermitMicro = [this] { VoiceStart(); };
    if (GetAudioInput::HasPermission()) {
        VoiceStart();
        return;
    }
    // The answer may arrive after this screen is destroyed, so the handlers hold a Ref and test
    // it.
    Ref<ModePlaySelect> self(this);
    auto refused = [self](const std::string&) {
        if (self) self->ShowToast();
    };
    Permissions::Request(GetAudioInput::kMicPermission, {[self](const std::string&) {
                                                             if (self && self->isAccess)
                                                                 self->VoiceStart();
                                                         },
                                                         refused, refused});
    // If the grant came inside the request call, VoiceStart has already cleared isAccess and no
    // toast shows.
    if (isAccess && !GetAudioInput::HasPermission()) ShowToast();
}

void ModePlaySelect::VoiceStart() {
    // The prompt's answer and the return from it both arrive: the level starts once.
    if (!isAccess) return;
    isAccess = false;
    if (AdsManager* ads = Ads()) ads->HideMRec();
    CloseDirectly();
    if (auto call = CallBack) call();
    if (ManagerGame* hub = ManagerGame::Existing())
        if (GetAudioInput* in = hub->AudioInput.get()) in->MicrophoneToAudioClip();
}

void ModePlaySelect::ShowToast() {
    // A toast that is already up is left alone, so repeated calls do not lengthen its time.
    if (!toastRequirePermit || toastRequirePermit->activeSelf()) return;
    toastRequirePermit->SetActive(true);
    Ref<GameObject> toast = toastRequirePermit;
    Invoke(kHideToast, timeShowToastNotAcess, [toast] {
        if (toast) toast->SetActive(false);
    });
}

void ModePlaySelect::OnApplicationPause(bool paused) {
    // A refusal leaves isAccess set, so a player who grants the permission elsewhere and returns
    // goes straight into the level.
    if (paused || !isAccess) return;
    if (GetAudioInput::HasPermission())
        VoiceStart();
    else
        ShowToast();
}

void ModePlaySelect::OnClickedBack() {
    TapSound();
    Ref<ModePlaySelect> self(this);
    ShowInterThen([self] {
        if (!self) return;
        if (AdsManager* ads = Ads()) ads->HideMRec();
        GlobalConfig* gc = GlobalConfig::Ins();
        ManagerGame* hub = ManagerGame::Ins();
        // Entries started from the mini-game list go back to it; the others go to the home panel,
        // stop the mini-game and close with the same 0.3 that Build gives the out clip.
        if (gc->TypeStart == TypeStart::PANELMINIFGAME) {
            OpenListScreen();
            self->CloseDirectly();
        } else {
            hub->ActivePanel(TYPEPANEL::HomePanel, true, 0);
            if (LevelManager* lm = hub->levelManager.get()) lm->StopExitMiniGame();
            self->Close(0.3f);
        }
        if (self->anim) self->anim->Play(AnimOutPanel);
    });
}
