/*
 * Judges a tap by the distance between this object and the target. A hit sends machineCut sideways
 * and shows the win when that run ends, while a miss goes straight to the losing ending. Hiding
 * the hair is separate from the test: it happens on trigger contact with an object that carries
 * the hair tag.
 */
#include "minigames/tap_timing/cut_hair.h"

#include "app/sound_controller.h"
#include "engine/physics2d/collider2d.h"
#include "engine/tween/game_tween.h"

using namespace engine;

void CutHair::Start() {
    SetPosObjs();
    MoveLoop::Start();
}

void CutHair::CheckWinLose() {
    if (::LevelController* lc = levelController.get()) lc->SetIsGameDone(true);
    // A missing target counts as a miss, because distanceMatch + 1 is over the limit.
    float d = targetObje ? PlaneDistance(transform()->position(), targetObje->position())
                         : distanceMatch + 1;
    if (d <= distanceMatch) {
        isWin = true;
        distanceChecked = d;
        OnMachine();
    } else {
        ShowLoseDirect(1.3f);
    }
    for (auto& h : {hintObjHigh, hintObjLower})
        if (h) h->SetActive(false);
}

void CutHair::OnMachine() {
    if (!machineCut) return;
    Ref<CutHair> self(this);
    // The end is measured from this object, not from machineCut: at x = 1 with the default
    // distance, the run ends at 11.
    TweenMoveX(machineCut.get(), transform()->position().x + distanceMove, 2).OnComplete([self] {
        if (!self) return;
        if (self->machineCut) self->machineCut->gameObject()->SetActive(false);
        self->ShowWinDirect(1);
    });
}

void CutHair::OnTriggerEnter2D(Collider2D* other) {
    if (!other || !other->gameObject()->CompareTag(kHairTag)) return;
    if (maskObj) maskObj->SetActive(false);
    SoundController::Ins()->PlayOneShot(SoundType::SFX_Slash, 1.0f);
}
