#include "minigames/tap_timing/cut_meat62.h"

#include "app/sound_controller.h"

using namespace engine;

// The base's test without the snap: a winning blade stays where it was tapped.
void CutMeat62::CheckWinLose() {
    if (::LevelController* lc = levelController.get()) lc->SetIsGameDone(true);
    isWin = CheckDistance() <= distanceMatch;
    Log::Error(isWin ? kWinLog : kLoseLog);
    distanceChecked = CheckDistance();
    MoveTarget(isWin, speedDrop, true);
}

void CutMeat62::MoveTarget(bool targetType, float, bool) {
    if (!targetType) {
        GameLose(3.0f);
        return;
    }
    SoundController::Ins()->PlayOneShot(SoundType::SFX_Slash, 1.0f);
    if (animator) animator->SetActive(true);
    // A component timer, not a tween delay: the win below kills every tween.
    Invoke(kMeatDropInvoke, timeWaitAnimCut, [this] { MeatDrop(); });
    GameWin(3.0f);
}

void CutMeat62::MeatDrop() {
    if (objHide) objHide->SetActive(false);
    if (SpriteRenderer* s = objHideSpriteR.get()) s->SetEnabled(false);
    for (auto& piece : meatDrop)
        if (Rigidbody2D* b = piece.get()) b->SetBodyType(RigidbodyType2D::Dynamic);
}
