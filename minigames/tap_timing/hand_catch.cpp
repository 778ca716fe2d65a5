/*
 * Slaps the sweeping hand down on a tap and swaps the open hand for the closed one before showing
 * the result. PlaceTargetAtBoundary is shared with DropCandy, and both call it after the base
 * Start.
 */
#include "minigames/tap_timing/hand_catch.h"

#include "engine/tween/game_tween.h"

using namespace engine;

void PlaceTargetAtBoundary(MoveLoop& game) {
    Transform* t = game.targetObje.get();
    if (!t) return;
    TypePos pos = game.CurrentStep().typePos;
    Transform* mark = pos == TypePos::Left    ? game.boundaryLeft.get()
                      : pos == TypePos::Right ? game.boundaryRight.get()
                                              : nullptr;
    // A middle step has no mark, so the target stays where the template put it.
    if (!mark) return;
    t->SetPosition({mark->position().x, t->position().y, 0});
}

void HandCatch::Start() {
    MoveLoop::Start();
    PlaceTargetAtBoundary(*this);
}

void HandCatch::MoveTarget(bool targetType, float speed, bool) {
    GameTween::KillAll(false);
    Transform* mark = targetType ? posMoveTarget.get() : posMoveTargetFail.get();
    // Without a mark the hand stays at its height, but the tween still runs and the result is
    // shown.
    float y = mark ? mark->position().y : transform()->position().y;
    Ref<HandCatch> self(this);
    TweenMoveY(transform(), y, speed).SetEase(Ease::Linear).OnComplete([self, targetType] {
        if (!self) return;
        if (self->hand) self->hand->SetActive(false);
        if (self->handCatch) self->handCatch->SetActive(true);
        if (targetType)
            self->ShowWinDirect(1.0f);
        else
            self->ShowLoseDirect(1.3f);
    });
}
