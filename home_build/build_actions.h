#pragma once
// What the home-building screens share: their interstitial and the test of a tap against an
// interface raycaster.
#include <functional>

#include "engine/core/math.h"

namespace engine {
class Component;
class GraphicRaycaster;
class RectTransform;
}  // namespace engine

namespace build_actions {

// An interstitial with an empty placement, capping respected and no native panel after it;
// `done` runs when it is over (at once without the ad facade).
void InterThen(std::function<void()> done);
// A navigation button of `owner`: ignored while `busy` (its interstitial is still running);
// otherwise the tap sound, the interstitial, then `act`, unless the owner is gone by then.
void Navigate(engine::Component* owner, bool& busy, std::function<void()> act);
// The point lies over an interface element of that raycaster's canvas.
bool OverRaycaster(engine::GraphicRaycaster* raycaster, engine::Vec2 screen);
// Where a world point, as the main camera shows it, lies in the local space of a root canvas
// (placed over the screen first, as a canvas shown this frame is not laid out yet).
engine::Vec2 CanvasPointOf(engine::RectTransform* canvas, engine::Vec3 world);

}  // namespace build_actions
