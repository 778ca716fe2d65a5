#pragma once
// Shorthand for the list tiles' layers: colours as hex texts, an outline only when one is named.
#include <string>

#include "core/tile_icon.h"

namespace level_kit {

inline tile_icon::Layer IconShape(engine::ShapeKind kind, engine::Vec2 centre, engine::Vec2 size,
                                  const char* fill, float rot = 0, const char* line = nullptr,
                                  float width = 3) {
    return tile_icon::Shape(kind, centre, size, engine::Color::Hex(fill), rot,
                            line ? engine::Color::Hex(line) : engine::Color::Clear(),
                            line ? width : 0);
}

// A layer that carries a label (text drawn centred in its box).
inline tile_icon::Layer IconLabel(engine::Vec2 centre, engine::Vec2 size, const char* fill,
                                  const std::string& text, const char* ink, float px = 0) {
    tile_icon::Layer l = IconShape(engine::ShapeKind::RoundedRectangle, centre, size, fill);
    l.shape.label = text;
    l.shape.labelColor = engine::Color::Hex(ink);
    l.shape.labelSize = px;
    return l;
}

}  // namespace level_kit
