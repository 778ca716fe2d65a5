#pragma once
// A tile picture drawn from shapes: layers laid back to front into one texture, so that a list
// tile shows what its mini-game is about without any art file.
#include <string>
#include <vector>

#include "engine/render/shapes.h"

namespace tile_icon {

// Icon pixels, origin at the bottom-left.
constexpr int kWidth = 220, kHeight = 250;

struct Layer {
    engine::ShapePaint shape;  // its width and height are icon pixels
    engine::Vec2 centre;       // icon pixels
    float rotation = 0;        // degrees, counter-clockwise
};

// Shorthand for a layer of one shape kind.
Layer Shape(engine::ShapeKind kind, engine::Vec2 centre, engine::Vec2 size, engine::Color fill,
            float rotation = 0, engine::Color outline = engine::Color::Clear(),
            float outlineWidth = 0);

// The same with "#RRGGBB" colours; no outline colour means none.
Layer Hex(engine::ShapeKind kind, engine::Vec2 centre, engine::Vec2 size, const char* fill,
          float rotation = 0, const char* outline = nullptr, float outlineWidth = 3);

// A shape with a text label on it ("#RRGGBB" colours).
Layer Labelled(engine::ShapeKind kind, engine::Vec2 centre, engine::Vec2 size, const char* fill,
               const std::string& label, const char* labelColor, float labelSize = 0);

// The picture: a rounded card of `background`, then the layers.
engine::SpritePtr Draw(engine::Color background, const std::vector<Layer>& layers);

}  // namespace tile_icon
