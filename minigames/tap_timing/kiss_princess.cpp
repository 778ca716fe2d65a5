/*
 * Ends the frog's level: a miss loses on the spot, while a hit slides the frog to the target's x
 * and then swaps the figures for the win group.
 */
#include "minigames/tap_timing/kiss_princess.h"

#include "app/sound_controller.h"
#include "engine/tween/game_tween.h"

using namespace engine;

void KissPrincess::Start() {
    SetPosObjs();
    MoveLoop::Start();
}

void KissPrincess::MoveTarget(bool targetType, float speed, bool) {
    if (!targetType) {
        GameLose(1.3f);
        return;
    }
    float x = target ? target->position().x : transform()->position().x;
    Ref<KissPrincess> self(this);
    TweenMoveX(transform(), x, speed).SetEase(Ease::Linear).OnComplete([self] {
        if (self) self->ShowKiss();
    });
}

void KissPrincess::ShowKiss() {
    SoundController::Ins()->PlayOneShot(SoundType::SFX_Magic, 1.0f);
    if (ParticleSystem* fx = fxAppear.get()) fx->Play();
    if (win) win->SetActive(true);
    // The win group has its own princess, so this one must go or two would show.
    if (targetObje) targetObje->gameObject()->SetActive(false);
    if (transform()->childCount() > 0) transform()->GetChild(0)->gameObject()->SetActive(false);
    ShowWinDirect(2.0f);
}
