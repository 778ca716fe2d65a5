/*
 * Drives a sweep for the tap tests, either by stepping frames until the game's own CheckDistance
 * meets a bound, or by stopping the motion and setting the position directly.
 */
#include "sweep_driver.h"

#include "engine/tween/game_tween.h"

using namespace engine;

bool SweepDriver::DriveUntilWithin(float d, float maxSeconds) {
    return eng().StepUntil([&] { return game() && game()->CheckDistance() <= d; }, maxSeconds);
}

bool SweepDriver::DriveUntilBeyond(float d, float maxSeconds) {
    return eng().StepUntil([&] { return game() && game()->CheckDistance() > d; }, maxSeconds);
}

float SweepDriver::PlaceAt(float d) {
    MoveLoop* g = game();
    GameTween::KillAll(false);
    Vec3 target = g->posTargetCheck->position();
    // The check point may lie away from the object's origin; subtracting this offset puts the
    // point, not the origin, at `d`.
    Vec3 offset = g->objCheck->position() - g->transform()->position();
    Vec3 p = g->transform()->position();
    // The sweep runs along x when the snap keeps y (CheckY), along y otherwise.
    if (g->typeRangeCheck == TypeRangeCheck::CheckY)
        p.x = target.x + d - offset.x;
    else
        p.y = target.y + d - offset.y;
    g->transform()->SetPosition(p);
    return g->CheckDistance();
}
