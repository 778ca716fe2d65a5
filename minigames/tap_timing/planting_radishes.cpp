/*
 * Replaces what follows the tap: a miss goes straight to the loss, a hit starts the Grow
 * coroutine. Grow drops the seed, waits, then fades seed, hole and hand while the radish scales
 * up, and reports the win one second later.
 */
#include "minigames/tap_timing/planting_radishes.h"

#include "app/sound_controller.h"
#include "engine/tween/game_tween.h"
#include "engine/tween_ui/game_tween_ui.h"

using namespace engine;

void PlantingRadishes::MoveTarget(bool targetType, float speed, bool) {
    if (targetType)
        StartCoroutine(Grow(speed));
    else
        GameLose(1.3f);
}

Routine PlantingRadishes::Grow(float dropSeconds) {
    if (SpriteRenderer* h = handOut.get()) {
        // Detached first, keeping its place in the world, or the hand would fall along with the
        // seed.
        h->transform()->SetParent(transform()->parent(), true);
        h->SetSprite(handDrop);
    }
    if (Rigidbody2D* body = rb.get()) body->SetGravityScale(1);
    co_await WaitForSeconds(dropSeconds);
    co_await WaitForSeconds(0.1f);
    SoundController::Ins()->PlayOneShot(SoundType::SFX_TreeGrow, 1.0f);
    if (SpriteRenderer* s = bean.get()) TweenFade(s, 0, 1);
    if (SpriteRenderer* s = holeTree.get()) TweenFade(s, 0, 1);
    if (Transform* t = treeGrow.get()) TweenScale(t, Vec3{1, 1, 1}, 1);
    if (SpriteRenderer* s = handOut.get()) TweenFade(s, 0, 1);
    co_await WaitForSeconds(1.0f);
    GameWin(1.3f);
}
