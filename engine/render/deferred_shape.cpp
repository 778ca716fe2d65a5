/*
 * Makes a sprite whose maker holds its own copy of the shape.
 */
#include "engine/render/deferred_shape.h"

namespace engine {

SpritePtr DeferredShape(const ShapePaint& shape) {
    return Sprite::Deferred([shape] { return Sprites::Shape(shape); });
}

}  // namespace engine
