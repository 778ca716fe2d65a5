#pragma once
// Where things are on the stage's overlay canvas, which is laid out in screen pixels.
#include "engine/engine.h"

namespace BobzyMode {

engine::Vec3 ScreenOfWorld(engine::Vec3 world);
// The centre of an interface element, or the screen point of a world object.
engine::Vec3 ScreenCentreOf(engine::Component* c);
// Screen pixels per world unit of the main camera.
float PixelsPerUnit();

}  // namespace BobzyMode
