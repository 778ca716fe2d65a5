/*
 * Turns the result of a tap into a vertical drop to the winning or the missing mark, and starts
 * the matching ending when the drop completes.
 */
#include "minigames/tap_timing/crew_match.h"

#include "engine/tween/game_tween.h"

using namespace engine;

void CrewMatch::Start() {
    SetPosObjs();
    MoveLoop::Start();
}

void CrewMatch::MoveTarget(bool targetType, float speed, bool) {
    // Has to come before the drop is created, because it would kill that tween too.
    GameTween::KillAll(false);
    Transform* mark = targetType ? target.get() : targetFail.get();
    // Without a mark the drop ends at the current height, so the ending still follows after the
    // same time.
    float y = mark ? mark->position().y : transform()->position().y;
    Ref<CrewMatch> self(this);
    TweenMoveY(transform(), y, speed).SetEase(Ease::Linear).OnComplete([self, targetType] {
        if (!self) return;
        if (targetType) {
            if (SpriteRenderer* t = self->teath.get()) t->SetSprite(self->smileTeath);
            self->ShowWinDirect(1.0f);
        } else {
            self->GameLose(1.3f);
        }
    });
}
