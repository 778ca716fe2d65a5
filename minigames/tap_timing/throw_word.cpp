/*
 * Sends the letter sideways after the tap, to the mark inside the box on a hit or to the one at
 * the wall on a miss, and shows the matching screen when it arrives.
 */
#include "minigames/tap_timing/throw_word.h"

#include "engine/tween/game_tween.h"

using namespace engine;

void ThrowWord::Start() {
    SetPosObjs();
    MoveLoop::Start();
}

void ThrowWord::MoveTarget(bool targetType, float speed, bool) {
    // Ends the up-and-down sweep first, as it would go on moving the letter; placed after the
    // throw it would stop that as well.
    GameTween::KillAll(false);
    Transform* mark = targetType ? target.get() : targetFail.get();
    // Without a marker the letter stays at its own x, but the tween still runs and its callback
    // still shows the result.
    float x = mark ? mark->position().x : transform()->position().x;
    Ref<ThrowWord> self(this);
    TweenMoveX(transform(), x, speed).SetEase(easeDrop).OnComplete([self, targetType] {
        if (!self) return;
        if (targetType)
            self->ShowWinDirect(1.0f);
        else
            self->ShowLoseDirect(1.3f);
    });
}
