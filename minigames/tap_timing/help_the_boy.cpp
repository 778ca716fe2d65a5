/*
 * Plays out the result once the tap has been judged. MoveTarget slides this object sideways to the
 * plank, then DropRoutine sets the cut height, lets the lower piece fall and sends the boy to one
 * of two stops, where Arrived reports the result. The win flag is handed along the chain
 * unchanged, so nothing here judges the cut again.
 */
#include "minigames/tap_timing/help_the_boy.h"

#include "app/sound_controller.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/render/skeleton_animation.h"
#include "engine/tween/game_tween.h"
#include "engine/tween_ui/game_tween_ui.h"

using namespace engine;

void HelpTheBoy::MoveTarget(bool targetType, float speed, bool) {
    GameTween::KillAll(false);
    if (Animator* a = axeAnim.get()) a->SetEnabled(true);
    float x = posMoveTarget ? posMoveTarget->position().x : transform()->position().x;
    Ref<HelpTheBoy> self(this);
    TweenMoveX(transform(), x, speed)
        .SetEase(Ease::Linear)
        .OnUpdate([self] {
            // While isSoundPlay is set no further routine starts, so the sound repeats about every
            // 0.1 s instead of on every tween update.
            if (self && !self->isSoundPlay) self->StartCoroutine(self->SoundRoutine());
        })
        .OnComplete([self, targetType] {
            if (!self) return;
            if (Animator* a = self->axeAnim.get()) a->SetEnabled(false);
            if (SpriteRenderer* icon = self->iconAxe.get())
                TweenFade(icon, 0, 0.3f).SetEase(Ease::InCirc);
            self->StartCoroutine(self->DropRoutine(targetType));
        });
}

Routine HelpTheBoy::SoundRoutine() {
    isSoundPlay = true;
    SoundController::Ins()->PlayOneShot(SoundType::SFX_Minor, 1.0f);
    co_await WaitForSeconds(0.1f);
    isSoundPlay = false;
}

Routine HelpTheBoy::DropRoutine(bool won) {
    // The slide changed only x, so y is still the tapped height, or the mark's own height after a
    // win.
    float y = transform()->position().y;
    for (Transform* m : {maskStand.get(), maskDrop.get()})
        if (m) m->SetPosition({m->position().x, y, 0});
    // The body sits on the mask's parent, so plank copy and mask fall together and the cut edge
    // stays put on the piece.
    if (Transform* m = maskDrop.get())
        if (Transform* p = m->parent())
            if (auto* body = p->GetComponent<Rigidbody2D>())
                body->SetBodyType(RigidbodyType2D::Dynamic);
    co_await WaitForSeconds(timeDrop);
    Transform* boy = theBoy.get();
    if (!boy) {
        Arrived(won);
        co_return;
    }
    if (auto* skel = boy->GetComponent<SkeletonAnimation>())
        skel->AnimationState().SetAnimation(0, kRunAnimation, true);
    SoundController::Ins()->PlayOneShot(SoundType::SFX_BoyRun, 1.0f);
    Transform* stop = won ? posToilet.get() : posFailPassSoid.get();
    // With no stop he runs to where he already is, so the tween still completes and Arrived is
    // still reached.
    float x = stop ? stop->position().x : boy->position().x;
    Ref<HelpTheBoy> self(this);
    TweenMoveX(boy, x, won ? 2.0f : 1.0f).OnComplete([self, won] {
        if (self) self->Arrived(won);
    });
}

void HelpTheBoy::Arrived(bool won) {
    if (won) {
        if (ParticleSystem* fx = effAppear.get()) fx->Play();
        if (theBoy) theBoy->gameObject()->SetActive(false);
        if (theBoySit) theBoySit->SetActive(true);
        GameWin(1.3f);
    } else {
        GameLose(1.3f);
    }
    // The run stops. The figure stand-in draws itself, so it is frozen rather than switched off,
    // which would also hide the boy who stopped short.
    if (theBoy)
        if (auto* skel = theBoy->GetComponent<SkeletonAnimation>()) skel->SetTimeScale(0);
}
