/*
 * Plays the claw's grab as a chain of tweens in which each step starts the next from its
 * completion callback. A hit lowers the rope, closes the arms, hangs the bear on the hook, lifts
 * the rope and then shows the win; a miss goes straight to the lose screen. Physics swings the
 * claw only during the sweep, and it has to be switched off before the rope moves, or the claw
 * would swing on through the grab.
 */
#include "minigames/tap_timing/teddy_bear.h"

#include "app/sound_controller.h"
#include "engine/tween/game_tween.h"

using namespace engine;

// The objects are put in their places before the base loop starts, and the push then sets the claw
// swinging.
void TeddyBear::Start() {
    SetPosObjs();
    MoveLoop::Start();
    if (Rigidbody2D* b = hookRid.get()) b->AddForce({50, 50});
}

// Adds a fresh push with each call, as the swing would otherwise fade under the claw's angular
// drag.
void TeddyBear::MoveRightLoop() {
    if (Rigidbody2D* b = hookRid.get()) b->AddForce({30, 30});
    MoveLoop::MoveRightLoop();
}

void TeddyBear::MoveTarget(bool targetType, float speed, bool) {
    // The claw hangs straight again and stops swinging.
    if (Rigidbody2D* b = hookRid.get()) {
        Transform* t = b->transform();
        // Only the sideways offset is cleared; the claw keeps its own height below the rope.
        t->SetLocalPosition({0, t->localPosition().y, 0});
        t->SetLocalRotation(Quat::Identity());
        // A static body is no longer moved by forces or the hinge, so the claw simply follows its
        // parent.
        b->SetBodyType(RigidbodyType2D::Static);
    }
    // Has to run before the rope's tween is created below, since it ends the tweens already
    // running, the sweep among them.
    GameTween::KillAll(false);
    if (!targetType) {
        ShowLoseDirect(1.3f);
        return;
    }
    SoundController::Ins()->PlayOneShot(SoundType::SFX_Claw, 1.0f);
    Transform* rope = objLineHook.get();
    // Without a rope there is nothing to animate, so the hit still counts and the win is shown at
    // once.
    if (!rope) return ShowWinDirect(1.0f);
    float y = targerTeddy ? targerTeddy->position().y : rope->position().y;
    Ref<TeddyBear> self(this);
    TweenMoveY(rope, y, speed).SetEase(Ease::Linear).OnComplete([self] {
        if (self) self->CloseClaw();
    });
}

// Both arms turn together in opposite directions for the same time. Only the second carries the
// callback, so LiftBear runs once; if that arm is missing, it is called directly.
void TeddyBear::CloseClaw() {
    Ref<TeddyBear> self(this);
    if (Transform* h = hook1.get()) TweenLocalRotate(h, {0, 0, -rotateHook}, duringRotateHook);
    if (Transform* h = hook2.get()) {
        TweenLocalRotate(h, {0, 0, rotateHook}, duringRotateHook).OnComplete([self] {
            if (self) self->LiftBear();
        });
    } else {
        LiftBear();
    }
}

void TeddyBear::LiftBear() {
    SoundController::Ins()->PlayOneShot(SoundType::SFX_Teddy, 1.0f);
    // As a child of the hook, which hangs under the rope, the bear is carried up by the rope's
    // tween alone.
    if (targetObje && hookRid) targetObje->SetParent(hookRid->transform(), true);
    Transform* rope = objLineHook.get();
    if (!rope) return ShowWinDirect(1.0f);
    // The left end of the sweep lies at the rail's height, so it serves as the top of the lift.
    float y = boundaryLeft ? boundaryLeft->position().y : rope->position().y;
    Ref<TeddyBear> self(this);
    TweenMoveY(rope, y, speedDrop)
        .SetEase(Ease::Linear)
        .SetDelay(0.3f)
        .OnStart([] { SoundController::Ins()->PlayOneShot(SoundType::SFX_Claw, 1.0f); })
        .OnComplete([self] {
            if (self) self->ShowWinDirect(1.0f);
        });
}
