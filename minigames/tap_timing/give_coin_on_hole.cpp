/*
 * Plays the steps of a level inside one instance. The current step is LevelManager's
 * typeDifficultyCur, which NextStep reads to choose the coin, the hint and the target's x, so it
 * must be set before NextStep is called. A tap goes through CheckWinLose to MoveTarget, and the
 * landing of the coin shows the loss, starts the next step or shows the win. While the coin falls,
 * waitNextStep keeps Update from running the sweep logic. The next, skip and replay callbacks
 * registered in Start enter the same cycle from the menus.
 */
#include "minigames/tap_timing/give_coin_on_hole.h"

#include <algorithm>

#include "app/sound_controller.h"
#include "core/camera_controller.h"
#include "core/game_lose.h"
#include "core/global_config.h"
#include "core/level_manager.h"
#include "core/manager_game.h"
#include "core/menu_game.h"
#include "core/menu_mini_game.h"
#include "engine/tween/game_tween.h"

using namespace engine;

namespace {
LevelManager* LM() {
    return ManagerGame::ExistingLevelManager();
}
}  // namespace

// Without a controller or with an empty list, steps - 1 is -1 and the clamp raises it to 0; a list
// longer than three is cut to Level3.
int GiveCoinOnHole::LastStep() const {
    const ::LevelController* lc = levelController.get();
    int steps = lc ? lc->StepCount() : 0;
    return std::clamp(steps - 1, 0, int(TypeDifficulty::Level3));
}

void GiveCoinOnHole::Start() {
    // The callbacks are stored in objects that can outlive this one, so each tests its Ref before
    // using it.
    Ref<GiveCoinOnHole> self(this);
    if (LevelManager* lm = LM()) {
        lm->callNextStep = [self] {
            if (self) self->NextStepFromPanel();
        };
        if (MenuGame* menu = lm->menuGame.get())
            menu->SetCallBackSkip([self] {
                if (self) self->SkipFromMenu();
            });
    }
    if (::GameLose* lose = ManagerGame::Ins()->panelLose.get())
        lose->callBackSkipLevelSpecial = [self] {
            if (self) self->KeepingStep();
        };
    NextStep(false);
}

void GiveCoinOnHole::NextStep(bool) {
    // The base Start runs again for each step, which is why Start above leaves it to NextStep.
    MoveLoop::Start();
    if (SpriteRenderer* s = spriteCoinOrigin.get()) s->gameObject()->SetActive(true);
    // Clears the done flag half a second into the step; on an automatic advance the landing
    // callback has just set it.
    StartCoroutine(OpenInputSoon());
    LevelManager* lm = LM();
    int step = lm ? lm->typeDifficultyCur : 0;
    const ::LevelController* lc = levelController.get();
    Transform* hint = hints[0].get();
    Transform* stepCoin = coin.get();
    if (step >= int(TypeDifficulty::Level2)) {
        if (lm && lc) lm->SetTimeGame(lc->timePlay);
        bool third = step >= int(TypeDifficulty::Level3);
        // Coins follow the step order but hints don't: step 2 takes hints[2] with coin1, and step
        // 3 takes hints[1] with coin2.
        hint = hints[third ? 1 : 2].get();
        stepCoin = third ? coin2.get() : coin1.get();
    }
    if (hint && hintObj) {
        hintObj->transform()->SetPosition(hint->position());
        hintObj->SetActive(true);
    }
    coinCurrSet = stepCoin;
    if (posMoveTarget) posTargetCurr = posMoveTarget->position();
    if (hint && posTargetCheck) {
        Vec3 p = posTargetCheck->position();
        // Only x follows the hint. The mark keeps its own height, so it stays level with the
        // sweep.
        posTargetCheck->SetPosition({hint->position().x, p.y, 0});
    }
    ManagerGame::Ins()->SetProcessLevel(step);
}

Routine GiveCoinOnHole::OpenInputSoon() {
    co_await WaitForSeconds(0.5f);
    if (::LevelController* lc = levelController.get()) lc->SetIsGameDone(false);
}

void GiveCoinOnHole::Update() {
    if (waitNextStep) return;
    MoveLoop::Update();
}

void GiveCoinOnHole::CheckWinLose() {
    if (SpriteRenderer* s = spriteCoinOrigin.get()) s->gameObject()->SetActive(false);
    bool hit = CheckDistance() <= distanceMatch;
    if (hit) {
        // The holder is snapped before MoveTarget runs, because the coin starts from the holder's
        // position and then moves only in y.
        CallMatch(posTargetCheck.get());
    } else {
        if (::LevelController* lc = levelController.get()) lc->SetIsGameDone(true);
        isWin = false;
        Log::Error(kLoseLog);
    }
    MoveTarget(hit, speedDrop, true);
}

void GiveCoinOnHole::CallMatch(Transform* posMatch) {
    SnapOnto(posMatch);
}

void GiveCoinOnHole::MoveTarget(bool targetType, float speed, bool) {
    if (SpriteRenderer* s = spriteCoinOrigin.get()) s->gameObject()->SetActive(false);
    // Old tweens are killed before the drop is created, or the drop would be killed with them.
    GameTween::KillAll(false);
    Transform* falling = coinCurrSet.get();
    if (!falling) {
        Log::Errorf("GiveCoinOnHole ", gameObject()->name, ": the step has no coin to drop");
        return;
    }
    falling->SetPosition(transform()->position());
    falling->gameObject()->SetActive(true);
    // Set only once a coin is known to exist: the landing callback is what clears it, and without
    // a drop Update would stay blocked.
    waitNextStep = true;
    Ref<GiveCoinOnHole> self(this);
    TweenMoveY(falling, posTargetCurr.y, speed)
        .SetEase(Ease::Linear)
        .OnStart([] { SoundController::Ins()->PlayOneShot(SoundType::SFX_PutDown, 1.0f); })
        .OnComplete([self, targetType] {
            if (!self) return;
            GiveCoinOnHole& g = *self;
            if (!targetType) {
                g.waitNextStep = false;
                g.ShowLoseDirect(1.3f);
                return;
            }
            if (::LevelController* lc = g.levelController.get()) lc->SetIsGameDone(true);
            g.isWin = true;
            g.waitNextStep = false;
            LevelManager* lm = LM();
            if (GlobalConfig::Ins()->IsListMode() && lm && lm->typeDifficultyCur < g.LastStep()) {
                // The index goes up before NextStep, which reads it. On the last step, or outside
                // list mode, the win is shown instead.
                ++lm->typeDifficultyCur;
                g.CameraButtonsOn(true);
                g.NextStep(false);
                g.waitNextStep = false;
                return;
            }
            g.ShowWinDirect(1.0f);
        });
}

void GiveCoinOnHole::CameraButtonsOn(bool listMenuToo) {
    LevelManager* lm = LM();
    if (!lm) return;
    if (MenuGame* menu = lm->menuGame.get())
        if (CameraController* cam = menu->CameraController()) cam->SetVisualUICamera(true);
    if (!listMenuToo) return;
    if (MenuMiniGame* menu = lm->menuMiniGame.get())
        if (CameraController* cam = menu->cameraController.get()) cam->SetVisualUICamera(true);
}

void GiveCoinOnHole::NextStepFromPanel() {
    if (::LevelController* lc = levelController.get()) lc->SetIsGameDone(false);
    if (LevelManager* lm = LM()) ++lm->typeDifficultyCur;
    CameraButtonsOn(false);
    NextStep(true);
    SoundController::Ins()->PlayMusic(SoundType::BG_Gameplay, 0.6f);
}

// Replays the current step: typeDifficultyCur is left alone, so NextStep picks the same coin and
// hint again. Killing the tweens first keeps the landing callback of a coin still falling from
// ending the replayed step.
void GiveCoinOnHole::KeepingStep() {
    ::LevelController* lc = levelController.get();
    if (lc) lc->SetIsGameDone(false);
    CameraButtonsOn(true);
    GameTween::KillAll(false);
    if (lc) lc->SetIsOverTime(false);
    // A time-out while the coin fell left the drop pending: the replayed step must read taps, and
    // a second time-out in it must tint again.
    waitNextStep = false;
    isCallOverTime = false;
    SoundController::Ins()->PlayMusic(SoundType::BG_Gameplay, 0.6f);
    ResetColor();
    if (LevelManager* lm = LM(); lm && lc) lm->SetTimeGame(lc->timePlay);
    if (Transform* c = coinCurrSet.get()) {
        // NextStep doesn't hide coins, so a coin that was dropped in the failed try has to be
        // hidden here.
        c->gameObject()->SetActive(false);
        c->SetPosition(transform()->position());
    }
    NextStep(true);
    if (lc) lc->SetIsGameDone(false);
}

void GiveCoinOnHole::SkipMiniGame() {
    GameTween::KillAll(false);
    CancelInvoke();
    LevelManager* lm = LM();
    if (!lm) return;
    if (lm->typeDifficultyCur >= LastStep()) {
        lm->SkipLevel();
        return;
    }
    // Shows the skipped step's coin as if it had landed in its hole. This has to happen before
    // NextStep, which replaces coinCurrSet and moves posTargetCheck to the next hint.
    if (Transform* c = coinCurrSet.get()) {
        float x = posTargetCheck ? posTargetCheck->position().x : c->position().x;
        c->SetPosition({x, posTargetCurr.y, 0});
        c->gameObject()->SetActive(true);
    }
    lm->SkipMiniGame();
    NextStep(false);
}

void GiveCoinOnHole::SkipFromMenu() {
    LevelManager* lm = LM();
    if (!lm) return;
    lm->typeDifficultyCur = lm->difficultyCurMax;
    lm->InitLvlFollowIndex(true, false);
}

void GiveCoinOnHole::ResetColor() {
    // White is the neutral tint, so the sprites show their own colours again.
    for (auto& r : objChangeColor)
        if (r) r->SetColor(Color::White());
}
