/*
 * Drops the swept candy on a tap and shows the result. Start puts the target object at the step's
 * side, CheckWinLose frees the hand, and MoveTarget tweens a hit down to the target, plays the
 * fizz and then shows the win, while a miss is left to physics and loses after a delay.
 */
#include "minigames/tap_timing/drop_candy.h"

#include "engine/physics2d/physics2d.h"
#include "engine/tween/game_tween.h"
#include "minigames/tap_timing/hand_catch.h"

using namespace engine;

void DropCandy::Start() {
    MoveLoop::Start();
    PlaceTargetAtBoundary(*this);
}

void DropCandy::CheckWinLose() {
    MoveLoop::CheckWinLose();
    // The hand lets go and stays where it is.
    if (Transform* h = handOut.get()) {
        if (auto* sr = h->GetComponent<SpriteRenderer>()) sr->SetSprite(handDropSprite);
        h->SetParent(transform()->parent(), true);
    }
}

void DropCandy::MoveTarget(bool targetType, float speed, bool) {
    GameTween::KillAll(false);
    if (targetType) {
        float y = target ? target->position().y : transform()->position().y;
        Ref<DropCandy> self(this);
        TweenMoveY(transform(), y, speed).SetEase(Ease::Linear).OnComplete([self] {
            if (!self) return;
            auto fizzed = [self] {
                if (!self) return;
                if (self->handOut) self->handOut->gameObject()->SetActive(false);
                self->ShowWinDirect(1.0f);
            };
            if (AirBubbleAnim* fizz = self->animAction.get())
                fizz->Eruptions(fizzed);
            else
                fizzed();
        });
        return;
    }
    // Only a miss needs the dynamic body and the target's collider, so that the candy can fall and
    // bounce off it; a hit is moved by the tween alone.
    if (auto* rb = GetComponent<Rigidbody2D>()) rb->SetBodyType(RigidbodyType2D::Dynamic);
    if (targetObje)
        if (auto* col = targetObje->GetComponent<Collider2D>()) col->SetEnabled(true);
    StartCoroutine(LoseAfterFall());
}

Routine DropCandy::LoseAfterFall() {
    co_await WaitForSecondsRealtime(kLoseAfterRealSeconds);
    GameLose(1.3f);
}
