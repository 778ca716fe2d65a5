/*
 * Runs a race between a rising fire and a single shot of the hose. Start begins the sweep and then
 * the fire's tween, which shows the loss if it reaches its end; a tap casts a ray to the right and
 * settles the game by the tag of what it hits.
 */
#include "minigames/tap_timing/extinguishthefire.h"

#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/physics2d.h"
#include "engine/tween/game_tween.h"
#include "engine/tween_ui/game_tween_ui.h"

using namespace engine;

void Extinguishthefire::Start() {
    MoveLoop::Start();
    Firing();
}

void Extinguishthefire::Firing() {
    if (!fire || !posEndFire) return;
    Ref<Extinguishthefire> self(this);
    TweenMoveY(fire.get(), posEndFire->position().y, timeFire).OnComplete([self] {
        if (!self) return;
        if (::LevelController* lc = self->levelController.get()) lc->SetIsGameDone(true);
        self->ShowLoseDirect(1.3f);
    });
}

void Extinguishthefire::CheckWinLose() {
    Vec3 from = objCheck ? objCheck->position() : transform()->position();
    RaycastHit2D hit = Physics2D::Raycast({from.x, from.y}, {1, 0});
    // This must come before the fade below, which it would otherwise kill too. It also stops the
    // fire, whose completion would show a loss.
    GameTween::KillAll(false);
    if (::LevelController* lc = levelController.get()) lc->SetIsGameDone(true);
    if (water) water->SetActive(true);
    if (hit.collider && hit.collider->gameObject()->CompareTag(kMatchTag)) {
        isWin = true;
        SpriteRenderer* flame = fire ? fire->GetComponentInChildren<SpriteRenderer>() : nullptr;
        Ref<Extinguishthefire> self(this);
        auto done = [self] {
            if (!self) return;
            self->ShowWinDirect(1);
            Log::Error(kWinLog);
        };
        if (flame)
            TweenFade(flame, 0, 0.2f).OnComplete(done);
        else
            done();
    } else {
        isWin = false;
        ShowLoseDirect(1.3f);
        Log::Error(kLoseLog);
    }
}
