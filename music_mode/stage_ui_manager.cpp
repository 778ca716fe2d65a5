/*
 * Handles the stage HUD: taps are passed on to the CharacterManager, reloads are announced through
 * the Observer, and scene changes go through FadeLoadScene. The stage managers are looked up at
 * each call and checked, so a handler skips their part when they are absent. Start brings the
 * stage to a silent state without an ad, while the reset button takes a guarded path that asks for
 * one. Showing and hiding the tool buttons share one tween, so the latest request wins.
 */
#include "music_mode/stage_ui_manager.h"

#include "app/data_manager.h"
#include "app/fade_load_scene.h"
#include "app/scene_name.h"
#include "engine/tween/game_tween.h"
#include "foundation/observer.h"
#include "foundation/observer_name.h"
#include "music_mode/bobzi_manager.h"
#include "music_mode/character_manager.h"
#include "music_mode/game_data_manager.h"
#include "music_mode/mode.h"
#include "services/ads_manager.h"
#include "services/analytics_manager.h"

using namespace engine;
using CorvaBase::DesignPattern::Observer;

namespace BobzyMode {

namespace {
// The callback is empty because nothing waits for the ad; the caller's next steps run whether or
// not one appears.
void Interstitial(const char* placement) {
    if (AdsManager* ads = AdsManager::Instance())
        ads->ShowInterstitial([] {}, placement, false, true);
}
}  // namespace

void UIManager::Awake() {
    instance = this;
}

void UIManager::Start() {
    AnalyticsManager::LogEvent(kLevelStart);
    switch (homeMode) {
        case Mode::Stage1:
            AnalyticsManager::LogEvent("level_1");
            break;
        case Mode::Stage2:
            AnalyticsManager::LogEvent("level_2");
            break;
        case Mode::Stage3:
            AnalyticsManager::LogEvent("level_3");
            break;
        // Other modes log only the general start event.
        default:
            break;
    }
    ResetSoundNoCheck();
}

void UIManager::HidePanel() {
    if (BobziManager* b = BobziManager::Existing())
        if (b->characterBtnPanel) b->characterBtnPanel->Hide();
}

// The unconditional reset: it clears and notifies even when nothing plays, and asks for no ad,
// which lets Start use it.
void UIManager::ResetSoundNoCheck() {
    if (CharacterManager* m = CharacterManager::Existing()) m->ResetAll();
    Observer::Instance()->Notify(ObserverName::ClickReload);
    HideButton();
    HidePanel();
}

void UIManager::ResetSound() {
    CharacterManager* m = CharacterManager::Existing();
    // With no sound playing the tap ends here, so an empty stage costs the player no ad and sends
    // no reload notice.
    if (!m || !m->CheckHaveItemPlay()) return;
    // The spots are cleared before the notice goes out, so observers react to a stage that is
    // already empty.
    m->ResetAll();
    Observer::Instance()->Notify(ObserverName::ClickReload);
    HideButton();
    Interstitial(kPlacementReset);
    HidePanel();
}

void UIManager::BackToHome() {
    // One way home is one result and one interstitial: the visit counts as complete.
    Interstitial(kPlacementBackHome);
    FadeLoadScene::Fade(SceneNameText(SceneName::Start), Color::Black(), 0.5f,
                        [] { DataManager::SetTutorial(true); });
    GameDataManager::Instance()->CheckBackHomeShowRate();
    AnalyticsManager::LogEvent(kLevelComplete);
}

void UIManager::OnBtnCharacterClick() {
    FadeLoadScene::Fade(SceneNameText(SceneName::CharacterSelect), Color::Black(), 1.0f);
}

// Stops the running fade first, so two tweens never pull the alpha in opposite directions. The new
// one starts from the current alpha: a hide at 0.6 goes from 0.6 to 0 without a jump.
void UIManager::FadeButtons(float to, bool restartAnim) {
    tweenFade.Kill();
    CanvasGroup* g = canvasGroup.get();
    if (!g) return;
    // The tween's callbacks hold this Ref and test it, since the group can be destroyed with its
    // stage during a fade.
    Ref<CanvasGroup> ref = g;
    tweenFade = GameTween::To(
                    g, [ref] { return ref ? ref->alpha() : 0.0f; },
                    [ref](float a) {
                        if (ref) ref->SetAlpha(a);
                    },
                    to, kButtonFade)
                    .SetUpdate(true)
                    .OnComplete([ref, to] {
                        if (ref) ref->SetAlpha(to);
                    });
    if (restartAnim && buttonsAnim) buttonsAnim();
}

void UIManager::ShowButton() {
    FadeButtons(1.0f, true);
}

void UIManager::HideButton() {
    FadeButtons(0.0f, false);
}

void UIManager::ListenOne() {
    if (CharacterManager* m = CharacterManager::Existing()) m->ListenTarget(false);
}

void UIManager::MuteOne() {
    if (CharacterManager* m = CharacterManager::Existing()) m->MuteTarget();
}

void UIManager::RemoveSound() {
    if (CharacterManager* m = CharacterManager::Existing()) m->RemoveTargetSound();
    // Unlike listening and muting, removal also fades out the tool buttons.
    HideButton();
}

void UIManager::UpdateFillUI(float fraction) {
    if (fillUI) fillUI->SetFillAmount(fraction);
}

}  // namespace BobzyMode
