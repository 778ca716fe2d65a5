/*
 * Runs the life of one level instance. Enabling it fades the curtain out, and the level counts as
 * appeared when that fade ends, which is what lets LevelManager's countdown begin to take time
 * off. The end of time goes to the win or the lose panel, and DisAppear fades the curtain back in
 * before switching the root off.
 */
#include "core/level_controller.h"

#include "app/sound_controller.h"
#include "core/game_win.h"
#include "core/global_config.h"
#include "core/level_manager.h"
#include "core/manager_game.h"
#include "core/menu_game.h"
#include "core/menu_mini_game.h"
#include "core/take_photo.h"
#include "core/tut_controller.h"
#include "engine/storage/save_store.h"
#include "engine/tween/game_tween.h"

using namespace engine;

namespace {
// The camera buttons of whichever in-level menu the current mode shows.
void SetMenuCameraButtons(bool on) {
    LevelManager* lm = ManagerGame::ExistingLevelManager();
    if (!lm) return;
    if (GlobalConfig::Ins()->IsListMode()) {
        if (MenuMiniGame* m = lm->menuMiniGame.get()) m->SetVisualUICamera(on);
    } else if (MenuGame* m = lm->menuGame.get()) {
        if (CameraController* c = m->cameraController.get()) c->SetVisualUICamera(on);
    }
}

// Both lambdas go through a Ref, so a curtain destroyed in mid-fade reads as 0 and is no longer
// written.
Tween FadeCurtain(SpriteRenderer* curtain, float alpha, float duration) {
    Ref<SpriteRenderer> ref(curtain);
    return Tweens::Main().To(
        curtain, [ref] { return ref ? ref->color().a : 0.0f; },
        [ref](float a) {
            if (ref) ref->SetColor(ref->color().WithAlpha(a));
        },
        alpha, duration);
}
}  // namespace

// Setting it also takes the camera buttons away; clearing it does not bring them back, which is
// left to OnEnable.
void LevelController::SetIsGameDone(bool v) {
    if (v) SetMenuCameraButtons(false);
    isGameDone = v;
}

// The flag is stored first, so the callback already sees the level as over time. Each call with
// true runs the callback again.
void LevelController::SetIsOverTime(bool v) {
    isOverTime = v;
    if (v && callBackOverTime) callBackOverTime();
}

void LevelController::GameWinOverTime() {
    isGameDone = true;
    ManagerGame::Ins()->ActivePanel(TYPEPANEL::WIN, true, timeDelayLoseOverTime);
}

void LevelController::GameLoseOverTime() {
    isGameDone = true;
    ManagerGame::Ins()->ActivePanel(TYPEPANEL::LOSE, true, timeDelayLoseOverTime);
}

// The root goes inactive half a second later with or without a curtain, and that in turn runs
// OnDisable. The Ref covers a level destroyed during the wait.
void LevelController::DisAppear() {
    Ref<GameObject> root(gameObject());
    if (SpriteRenderer* curtain = spriteAnimBG.get()) {
        curtain->gameObject()->SetActive(true);
        FadeCurtain(curtain, 1.0f, 0.5f).OnComplete([root] {
            if (root) root->SetActive(false);
        });
    } else {
        Tweens::Main().DelayedCall(
            0.5f,
            [root] {
                if (root) root->SetActive(false);
            },
            false);
    }
    if (ManagerGame* hub = managerGame.get())
        if (GameWin* step = hub->panelWin.get()) step->gameObject()->SetActive(false);
}

void LevelController::Appear() {
    Ref<LevelController> self(this);
    auto appeared = [self] {
        if (self) self->isGameAppeared = true;
    };
    if (SpriteRenderer* curtain = spriteAnimBG.get()) {
        curtain->gameObject()->SetActive(true);
        // isGameAppeared turns true at the end of the fade, not at its start, so the player loses
        // no time behind the curtain.
        FadeCurtain(curtain, 0.0f, duringFade).SetEase(easeFade).OnComplete(appeared);
    } else {
        // No curtain drawn: the level still appears after the fade time.
        Tweens::Main().DelayedCall(duringFade, appeared, false);
    }
}

void LevelController::OnEnable() {
    managerGame = ManagerGame::Ins();
    if (onAnyLevelEnabled) onAnyLevelEnabled();
    if (TakePhoto* photo = managerGame->takePhoto.get()) photo->BackCamPhotoOrigin();
    Appear();
    SoundController::Ins()->PlayMusic(SoundType::BG_Gameplay, 0.6f);
    SetMenuCameraButtons(true);
    GlobalConfig::Ins()->CheckShowRate();
    // A key that was never saved reads as false, so DoneTut is also called on a first run.
    if (!SaveStore::Load<bool>(TutController::kTutDoneKey, false)) TutController::Ins()->DoneTut();
}

void LevelController::OnDisable() {
    if (onAnyLevelDisabled) onAnyLevelDisabled();
}
