#pragma once
// The pictures of the rooms, all procedural: white shapes tinted per part, the wallpaper
// patterns, the dusty tones of a dirty item and the small pictures of the styles.
#include "engine/render/sprite.h"
#include "home_build/home_rooms.h"

namespace room_art {

inline constexpr float kPixelsPerUnit = 100;

engine::Color ToneColor(const home_rooms::Style& style, home_rooms::Tone tone);
// The same colour under a layer of dust.
engine::Color Dusty(engine::Color c);
inline const engine::Color kStain = engine::Color(0.27f, 0.22f, 0.17f, 0.55f);

// A white shape of the part's size, for tinting.
engine::SpritePtr PartSprite(const home_rooms::Part& part);
// The wall and floor behind a room.
engine::SpritePtr Backdrop(const home_rooms::Room& room);
// A wallpaper of the wall's size: stripes, dots or diamonds for styles 0, 1 and 2.
engine::SpritePtr Wallpaper(const home_rooms::Item& wall, int style);
// A picture of the item in one style for the restyle tiles.
engine::SpritePtr Thumbnail(const home_rooms::Item& item, int style);

// The mark over a clickable item.
engine::SpritePtr IconSprite();

// The box around an item's shapes (x, y: bottom-left, from the item's centre).
engine::Rect Bounds(const home_rooms::Item& item);
engine::Vec2 WallSize();

}  // namespace room_art
