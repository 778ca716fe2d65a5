#pragma once
// The back-and-forth sweep shared by the one-tap games: one leg at a time towards a mark, its time
// either fixed or shared out by the distance still to go, and the plane distance every test uses.
#include <functional>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace level_kit {

// Which coordinates a leg moves: the whole position, or one axis (the others stay).
enum class SweepAxis { All, X, Y };

struct Leg {
    SweepAxis axis = SweepAxis::All;
    float fullLegSeconds = 1;  // seconds of a leg from one end to the other
    // Shared out: a leg that starts part-way takes its share of the full time, by the distance
    // between the two ends (`fullLength`). Otherwise every leg takes the full time.
    bool shareByDistance = true;
    float fullLength = 0;
    engine::Ease ease = engine::Ease::InOutSine;
};

// Distance in the plane: z is ignored.
float PlaneDistance(engine::Vec3 a, engine::Vec3 b);
// The distance along the leg's axis (the plane distance for All).
float AxisDistance(engine::Vec3 a, engine::Vec3 b, SweepAxis axis);

// Seconds of one leg from `from` to `to`; never negative or NaN: two ends at one point make a
// shared-out leg end at once instead of dividing by zero.
float LegSeconds(engine::Vec3 from, engine::Vec3 to, const Leg& leg);

// Moves `mover` to `end` (on the leg's axis) and calls `arrived` when it gets there. The caller
// starts the opposite leg from `arrived`, so an override of its legs takes part in the loop.
engine::Tween SweepLeg(engine::Transform* mover, engine::Vec3 end, const Leg& leg,
                       std::function<void()> arrived);

// What a ping-pong leg does on arrival: the game turns round and sweeps the other way.
template <class Game>
std::function<void()> TurnRound(engine::Ref<Game> self, bool towardsRight) {
    return [self, towardsRight] {
        if (!self) return;
        if (towardsRight)
            self->MoveLeftLoop();
        else
            self->MoveRightLoop();
    };
}

}  // namespace level_kit
