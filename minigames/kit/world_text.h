#pragma once
// Text drawn in the world, for numbers that change while a level plays (shares, weights, clocks).
#include <string>

#include "engine/render/text_mesh.h"

namespace level_kit {

// `em` is the height of one line in world units.
engine::TextMesh* WorldText(const std::string& name, engine::Transform* parent, engine::Vec3 local,
                            const std::string& text, float em, engine::Color color, int order);

}  // namespace level_kit
