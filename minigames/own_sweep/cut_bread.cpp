/*
 * Carries out the cut and ends the round built on HalfChallenge. Cut hides the hint, lowers the
 * knife and starts SetMaskCut, which waits for the split, pushes the two halves apart and starts
 * the count; EndAfterCount then reads isWin and ends the level.
 */
#include "minigames/own_sweep/cut_bread.h"

#include "app/sound_controller.h"
#include "engine/tween/game_tween.h"
#include "engine/tween_ui/game_tween_ui.h"

using namespace engine;

void CutBread::Update() {
    HalfChallenge::Update();
}

void CutBread::Cut() {
    if (hint) hint->SetActive(false);
    // dropLengt is the y the knife goes to, not how far it falls.
    if (handSaw) TweenMoveY(handSaw.get(), dropLengt, duringDrop);
    StartCoroutine(SetMaskCut());
}

Routine CutBread::SetMaskCut() {
    co_await CutAndSplit();
    if (!posWoodLeft || !posWoodRight) co_return;
    SoundController::Ins()->PlayOneShot(SoundType::SFX_chop, 1.0f);
    const float t = duringbarCutMoveHorizotal;
    TweenMoveX(posWoodLeft.get(), posWoodLeft->position().x - barCutMoveHorizotal, t);
    Ref<CutBread> self(this);
    // Both halves move for the same time t, so the callback on this one alone serves for both.
    TweenMoveX(posWoodRight.get(), posWoodRight->position().x + barCutMoveHorizotal, t)
        .OnComplete([self] {
            if (!self) return;
            self->StartAnimText(self->distance, self->distanceRequire - self->distance, 1);
            for (auto& txt : {self->txtWoodLeft, self->txtWoodRight})
                if (txt) txt->gameObject()->SetActive(true);
            if (self->txtRequire) self->txtRequire->SetActive(false);
            self->StartCoroutine(self->EndAfterCount());
        });
}

Routine CutBread::EndAfterCount() {
    co_await WaitForSecondsRealtime(1);
    if (!isWin) {
        GameLose(1.3f);
        co_return;
    }
    // The win kills every tween: the knife's fade starts after it, or it would never run.
    GameWin(1.3f);
    if (SpriteRenderer* k = knift.get()) TweenFade(k, 0, 0.1f);
}
