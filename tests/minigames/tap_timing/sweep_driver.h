#pragma once
// The game driver with the steps of a sweep: play until the swept object's check point is near
// or far from its target, or put it at a known distance.
#include "minigames/tap_timing/move_loop.h"
#include "support/game_driver.h"

class SweepDriver : public GameDriver {
  protected:
    MoveLoop* game() const { return GameAs<MoveLoop>(); }
    bool ResultShown() const { return Shown(complete()) || Shown(lose()); }

    // Plays until the check point is within / beyond `d` of the target; false on time-out.
    bool DriveUntilWithin(float d, float maxSeconds = 6);
    bool DriveUntilBeyond(float d, float maxSeconds = 6);
    // Stops the sweep and puts the swept object so that its check point lies `d` from the target
    // along the sweep's axis; returns the distance the game will measure.
    float PlaceAt(float d);
};
