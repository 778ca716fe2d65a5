/*
 * Plays the ending as two moves towards the same mark. The test starts a silent approach; a
 * contact reported through getInterative, or else the end of the approach, starts the drilling
 * move with its sound and shake, and the result is shown when that move completes.
 */
#include "minigames/tap_timing/drill_controller.h"

#include "app/sound_controller.h"
#include "engine/tween/game_tween.h"

using namespace engine;

void DrillController::Start() {
    SetPosObjs();
    MoveLoop::Start();
    Ref<DrillController> self(this);
    if (getInterative)
        getInterative->callAction = [self] {
            if (self) self->Spiral();
        };
}

void DrillController::Update() {
    ::LevelController* lc = levelController.get();
    // The base update is held back until the level runs, and without a level controller it is not
    // called.
    if (lc && lc->isGameRun) MoveLoop::Update();
}

void DrillController::Spiral() {
    if (targetObje) targetObje->SetParent(transform(), true);
}

void DrillController::Drill() {
    MoveTarget(isWin, speedSpiral, true);
    if (objectShake) objectShake->Shake();
}

void DrillController::CheckWinLose() {
    MoveLoop::CheckWinLose();
    Ref<DrillController> self(this);
    if (GetInterative* gi = getInterative.get()) {
        // Set before the object is activated, so that a contact made at once already finds its
        // handler.
        gi->callIsCol = [self] {
            if (self) self->Drill();
        };
        gi->gameObject()->SetActive(true);
    }
    if (isWin && colCrew) colCrew->SetEnabled(true);
    // The approach replaces the ending the test started.
    MoveTarget(isWin, speedDrop, false);
}

void DrillController::MoveTarget(bool targetType, float speed, bool gameDone) {
    // When a contact starts the drilling, this stops the approach, so two tweens do not drive the
    // height at once.
    GameTween::KillAll(false);
    Transform* mark = targetType ? target.get() : targetFail.get();
    if (!mark) return;
    Ref<DrillController> self(this);
    Tween t = TweenMoveY(transform(), mark->position().y, speed).SetEase(Ease::Linear);
    if (gameDone)
        t.OnStart([] { SoundController::Ins()->PlayOneShot(SoundType::SFX_Drill, 1.0f); });
    t.OnComplete([self, targetType, gameDone] {
        if (!self) return;
        DrillController& g = *self;
        if (!gameDone) {
            // The approach ended without touching anything: drill from here, or the level would
            // never end.
            GetInterative* gi = g.getInterative.get();
            // isChecked keeps the drilling from being started twice, by a contact and by the end
            // of the approach.
            if (gi && !gi->isChecked) {
                gi->isChecked = true;
                g.Drill();
            }
            return;
        }
        if (g.objectShake) g.objectShake->CancalShake();
        if (targetType)
            g.ShowWinDirect(1);
        else
            g.ShowLoseDirect(1.3f);
    });
}

void DrillController::OnDisable() {
    if (SoundController* s = SoundController::Existing()) s->PlayOneShot(SoundType::SFX_Drill, 0);
}
