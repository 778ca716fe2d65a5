/*
 * Lines the target mark up with the layer of the step's start side before the base class starts,
 * then settles the tap on its own. CheckWinLose compares needle and mark, flags the level as done
 * and calls PourDown, which pushes the needle for one second and shows the ending only when that
 * tween completes.
 */
#include "minigames/tap_timing/piercing_needles.h"

#include "engine/tween/game_tween.h"
#include "minigames/kit/sweep.h"

using namespace engine;

void PiercingNeedles::Start() {
    TypePos side = CurrentStep().typePos;
    if (side != TypePos::Left) {
        if (needles[0]) needles[0]->gameObject()->SetActive(false);
        Ref<Transform> layer = needles[side == TypePos::Right ? 1 : 2];
        if (layer) {
            layer->gameObject()->SetActive(true);
            areaMatch = layer;
        }
    }
    if (areaMatch && posTargetCheck) {
        Vec3 p = posTargetCheck->position();
        posTargetCheck->SetPosition({p.x, areaMatch->position().y, 0});
    }
    MoveLoop::Start();
}

void PiercingNeedles::CheckWinLose() {
    // A missing needle or mark gives a distance one beyond the radius, which counts as a miss.
    float d = needle && posTargetCheck
                  ? level_kit::PlaneDistance(needle->position(), posTargetCheck->position())
                  : distanceMatch + 1;
    distanceChecked = d;
    if (d <= distanceMatch) isWin = true;
    if (::LevelController* lc = levelController.get()) lc->SetIsGameDone(true);
    PourDown();
}

void PiercingNeedles::PourDown() {
    if (!isWin) target = targetFail;
    if (!needle || !target) return;
    Ref<PiercingNeedles> self(this);
    TweenMoveX(needle.get(), target->position().x, 1).OnComplete([self] {
        // The component may be gone by the time the tween completes.
        if (!self) return;
        if (self->isWin)
            self->ShowWinDirect(1);
        else
            self->ShowLoseDirect(1.3f);
    });
}
