/*
 * Works out how long a leg takes and runs it as a tween from wherever the mover stands. Nothing
 * repeats by itself: a sweep goes on only if the completion callback starts another leg.
 */
#include "minigames/kit/sweep.h"

#include <cmath>

#include "engine/tween/game_tween.h"

using namespace engine;

namespace level_kit {

float PlaneDistance(Vec3 a, Vec3 b) {
    float dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

float AxisDistance(Vec3 a, Vec3 b, SweepAxis axis) {
    switch (axis) {
        case SweepAxis::X:
            return std::fabs(a.x - b.x);
        case SweepAxis::Y:
            return std::fabs(a.y - b.y);
        case SweepAxis::All:
            break;
    }
    return PlaneDistance(a, b);
}

float LegSeconds(Vec3 from, Vec3 to, const Leg& leg) {
    float seconds = leg.fullLegSeconds;
    // With ends 4 units apart and a full leg of 2 s, a start 1 unit from the mark takes 1 / 4 * 2
    // = 0.5 s.
    if (leg.shareByDistance)
        seconds = leg.fullLength > 0 ? PlaneDistance(from, to) / leg.fullLength * seconds : 0;
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    return seconds;
}

Tween SweepLeg(Transform* mover, Vec3 end, const Leg& leg, std::function<void()> arrived) {
    // Without a mover `arrived` is not called, so a loop built on it stops here.
    if (!mover) return {};
    Vec3 from = mover->position();
    float seconds = LegSeconds(from, end, leg);
    Tween t;
    switch (leg.axis) {
        case SweepAxis::X:
            t = TweenMoveX(mover, end.x, seconds);
            break;
        case SweepAxis::Y:
            t = TweenMoveY(mover, end.y, seconds);
            break;
        case SweepAxis::All:
            t = TweenMove(mover, end, seconds);
            break;
    }
    t.SetEase(leg.ease);
    if (arrived) t.OnComplete(std::move(arrived));
    return t;
}

}  // namespace level_kit
