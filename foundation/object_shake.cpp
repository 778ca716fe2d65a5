/*
 * Swings an object between its current world x and a point shakeDistance lower, until the tween is
 * killed.
 */
#include "foundation/object_shake.h"

#include "engine/tween/game_tween.h"

using namespace engine;

void ObjectShake::Shake() {
    GameTween::Kill(transform());
    // Read after the kill, so a restart swings from where the object stopped.
    originalPosition = transform()->position();
    TweenMoveX(transform(), originalPosition.x - shakeDistance, shakeStrength)
        .SetEase(Ease::InOutQuad)
        .SetLoops(-1, LoopType::Yoyo);
}

void ObjectShake::CancalShake() {
    GameTween::Kill(transform());
}
