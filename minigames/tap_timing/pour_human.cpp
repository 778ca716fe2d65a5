/*
 * Settles a tap by turning its distance from the mark into a verdict and a share of the full pour;
 * the figure then rotates by that share, and the win or lose screen waits until the turn is over.
 */
#include "minigames/tap_timing/pour_human.h"

#include "engine/tween/game_tween.h"
#include "minigames/kit/sweep.h"

using namespace engine;

void PourHuman::CheckWinLose() {
    // With either point missing, the distance is set past the limit, so the tap counts as a miss.
    float d = barPoint && areaPoint
                  ? level_kit::PlaneDistance(barPoint->position(), areaPoint->position())
                  : distanceMatch + 1;
    distanceChecked = d;
    // On a miss d is larger than distanceMatch, so the share stays below 1: a limit of 0.2 and a
    // distance of 0.8 give a quarter of the turn. A win leaves percentPour as it was, which is 1
    // by default.
    if (d <= distanceMatch)
        isWin = true;
    else
        percentPour = distanceMatch / d;  // a miss pours less the further it is off
    // The game is marked done before the one-second turn starts, not when the screen appears.
    if (::LevelController* lc = levelController.get()) lc->SetIsGameDone(true);
    PourDown();
}

void PourHuman::PourDown() {
    if (!humanPour) return;
    Ref<PourHuman> self(this);
    TweenRotate(humanPour.get(), targetRotate * percentPour, 1).OnComplete([self] {
        if (!self) return;
        if (!self->isWin) {
            self->ShowLoseDirect(1.3f);
            return;
        }
        for (auto& o : self->objectDe)
            if (o) o->SetActive(false);
        self->ShowWinDirect(1);
    });
}
