#pragma once
// The rooms of the home, authored as data: each item is a few procedural shapes drawn in one of
// its three styles (or dusty while dirty), in page order (three items a page).
#include <array>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/shapes.h"

namespace home_rooms {

enum class ItemKind { Plain, Contrast, Wall };
// Which colour of the style a shape takes.
enum class Tone { Main, Accent, Detail, Ink, Light };

struct Part {
    engine::ShapeKind shape = engine::ShapeKind::Rectangle;
    engine::Vec2 pos;   // from the item's centre, world units
    engine::Vec2 size;  // world units
    Tone tone = Tone::Main;
    float angle = 0;                     // degrees
    int order = 0;                       // above the item's own order
    std::vector<engine::Vec2> vertices;  // polygon outline in 0..1 of the box
};

struct Style {
    std::string name;
    engine::Color main, accent, detail;
};

struct Item {
    std::string name;
    std::string key;  // save key of the item's record
    int price = 1;
    ItemKind kind = ItemKind::Plain;
    engine::Vec2 pos;
    std::vector<Part> parts;
    std::array<Style, 3> styles;
};

struct Room {
    std::string name;
    engine::Color wall, floor, skirting;
    engine::Vec2 window;    // centre of the window on the wall
    engine::Vec2 wallIcon;  // a bare spot of the wall for its clean icon
    std::vector<Item> items;
};

// World layout shared by every room (the camera sees 5.625 x 10 units around the origin).
// The wall stands above this line; items, the window and the wall's icon are authored from it,
// and it sits high enough that what stands on the floor clears the bottom ad zone.
inline constexpr float kFloorTop = 0.6f;
inline constexpr float kWallTop = 5.4f;
inline constexpr engine::Vec2 kBackground{6.4f, 10.4f};
inline constexpr engine::Vec2 kWindowSize{1.2f, 1.4f};

const std::vector<Room>& Rooms();

}  // namespace home_rooms
