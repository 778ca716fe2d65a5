#pragma once
// A shape sprite drawn the first time it is shown: panels built at start-up but opened later
// cost nothing until then, and identical shapes still share one texture once drawn.
#include "engine/render/shapes.h"

namespace engine {

SpritePtr DeferredShape(const ShapePaint& shape);

}  // namespace engine
