/*
 * Builds the table of three rooms and hands out one shared copy. Small helpers turn a position, a
 * size and a tone into parts, and Make and Wall gather parts, styles and a save key into items,
 * which LivingRoom, Bedroom and Kitchen list in order. Parts name a tone rather than a colour, so
 * one set of shapes serves three styles. Each room holds six items, two pages of three, with the
 * wallpaper fourth and a contrast item last; prices do not fall along the list.
 */
#include "home_build/home_rooms.h"

using namespace engine;

namespace home_rooms {
namespace {

// The other shape helpers end here. The outline stays empty, as only Poly fills it, and order
// counts from the item's own order: -1 puts the sofa's back behind its seat at 0.
Part Shape(ShapeKind k, Vec2 pos, Vec2 size, Tone t, int order = 0, float angle = 0) {
    Part p;
    p.shape = k;
    p.pos = pos;
    p.size = size;
    p.tone = t;
    p.order = order;
    p.angle = angle;
    return p;
}
Part Rect(Vec2 pos, Vec2 size, Tone t, int order = 0) {
    return Shape(ShapeKind::Rectangle, pos, size, t, order);
}
Part Round(Vec2 pos, Vec2 size, Tone t, int order = 0) {
    return Shape(ShapeKind::RoundedRectangle, pos, size, t, order);
}
Part Oval(Vec2 pos, Vec2 size, Tone t, int order = 0, float angle = 0) {
    return Shape(ShapeKind::Ellipse, pos, size, t, order, angle);
}
Part Disc(Vec2 pos, float d, Tone t, int order = 0) {
    return Shape(ShapeKind::Circle, pos, {d, d}, t, order);
}
// The outline is in fractions of the size box, with y 1 at the top, so one outline fits any size.
// It is taken by value, so moving it leaves the shared kShade and kPot intact.
Part Poly(Vec2 pos, Vec2 size, Tone t, std::vector<Vec2> outline, int order = 0) {
    Part p = Shape(ShapeKind::Polygon, pos, size, t, order);
    p.vertices = std::move(outline);
    return p;
}
// Narrow at the top (a lamp shade) or at the bottom (a pot).
const std::vector<Vec2> kShade = {{0.2f, 1}, {0.8f, 1}, {1, 0}, {0, 0}};
// The plant's pot, 0.6 wide, is 0.6 at the rim and 0.36 at the base, since the bottom runs from
// 0.2 to 0.8. The lamp's shade does the reverse: 0.8 at the bottom and 0.48 at the top.
const std::vector<Vec2> kPot = {{0, 1}, {1, 1}, {0.8f, 0}, {0.2f, 0}};

Style S(const char* name, const char* main, const char* accent, const char* detail) {
    return {name, Color::Hex(main), Color::Hex(accent), Color::Hex(detail)};
}

// A wall carries no parts, only styles, and its key ends in Wallpaper whatever the room, so the
// room argument alone keeps the keys apart: two walls in one room would share a saved record.
Item Wall(const std::string& room, int price, std::array<Style, 3> styles) {
    Item it;
    it.name = "Wallpaper";
    it.key = "Furniture_" + room + "_Wallpaper";
    it.price = price;
    it.kind = ItemKind::Wall;
    // The middle of the wall, measured up from the floor line: (5.4 - 0.6) / 2 = 2.4, which is
    // world height 3.0.
    it.pos = {0, (kWallTop - kFloorTop) / 2};  // from the floor line, as every item
    it.styles = std::move(styles);
    return it;
}

// The save key comes from the room argument and the item's name, so renaming an item or changing
// that argument leaves its old record unread and the item loads dirty. Names must also be unique
// within a room.
Item Make(const std::string& room, const std::string& name, int price, Vec2 pos,
          std::vector<Part> parts, std::array<Style, 3> styles, ItemKind kind = ItemKind::Plain) {
    Item it;
    it.name = name;
    std::string key = name;
    // Only spaces are replaced: Floor Lamp in Living becomes Furniture_Living_Floor_Lamp. The
    // display name keeps its space.
    for (char& c : key)
        if (c == ' ') c = '_';
    it.key = "Furniture_" + room + "_" + key;
    it.price = price;
    it.kind = kind;
    it.pos = pos;
    it.parts = std::move(parts);
    it.styles = std::move(styles);
    return it;
}

// Parts are placed from the item's centre and items from the floor line. The lamp's pole, 1.7 long
// around -0.05, ends at -0.9 on the middle of its base and at 0.8 inside the shade, which starts
// at 0.675; the disc at order 2 is drawn over both.
Room LivingRoom() {
    Room r;
    r.name = "Living Room";
    // Same colour as the main tone of the first wallpaper below, so style 0 keeps the base wall
    // colour; the other two rooms match in the same way. Change both together.
    r.wall = Color::Hex("#F3E3C7");
    r.floor = Color::Hex("#B07A4F");
    r.skirting = Color::Hex("#7A5232");
    r.window = {1.35f, 2.5f};
    // Lies between the picture's right edge at -0.625 and the window's left edge at 0.75; move
    // either and this spot needs checking.
    r.wallIcon = {0.05f, 2.3f};
    // Goes into the save keys, so keep it fixed even if the display name above changes.
    const std::string k = "Living";
    r.items = {
        Make(k, "Sofa", 1, {0, -0.55f},
             {Round({0, 0.55f}, {2.4f, 0.75f}, Tone::Main, -1),
              Round({0, 0}, {2.4f, 0.6f}, Tone::Main),
              Round({-1.25f, 0.15f}, {0.36f, 0.9f}, Tone::Accent, 1),
              Round({1.25f, 0.15f}, {0.36f, 0.9f}, Tone::Accent, 1),
              Round({-0.55f, 0.42f}, {0.9f, 0.42f}, Tone::Detail, 1),
              Round({0.55f, 0.42f}, {0.9f, 0.42f}, Tone::Detail, 1),
              Rect({-1.0f, -0.38f}, {0.12f, 0.16f}, Tone::Ink),
              Rect({1.0f, -0.38f}, {0.12f, 0.16f}, Tone::Ink)},
             {S("Cosy", "#C0504D", "#8C3B39", "#F2C4C0"),
              S("Ocean", "#3A86FF", "#2557A8", "#BFD7FF"),
              S("Velvet", "#7B5CFA", "#4B34B0", "#FFC93C")}),
        Make(k, "Floor Lamp", 1, {-2.1f, 0.25f},
             {Rect({0, -0.05f}, {0.08f, 1.7f}, Tone::Ink),
              Oval({0, -0.9f}, {0.6f, 0.16f}, Tone::Accent),
              Poly({0, 0.95f}, {0.8f, 0.55f}, Tone::Main, kShade, 1),
              Disc({0, 0.62f}, 0.16f, Tone::Detail, 2)},
             {S("Linen", "#FFF1C1", "#8D6E4A", "#FFD65C"),
              S("Mint", "#9BE3C3", "#2E7D5B", "#FFF6A5"),
              S("Coral", "#FF8C69", "#A3442A", "#FFE08A")}),
        Make(k, "Plant", 2, {2.05f, -0.45f},
             {Poly({0, -0.3f}, {0.6f, 0.6f}, Tone::Main, kPot, 1),
              Rect({0, 0}, {0.66f, 0.1f}, Tone::Accent, 2),
              Oval({-0.22f, 0.4f}, {0.32f, 0.85f}, Tone::Detail, 0, 28),
              Oval({0.22f, 0.4f}, {0.32f, 0.85f}, Tone::Detail, 0, -28),
              Oval({0, 0.55f}, {0.32f, 0.9f}, Tone::Detail)},
             {S("Terracotta", "#D9734E", "#9E4A2C", "#3FA34D"),
              S("Stone", "#B8B8C8", "#70708A", "#2E8B57"),
              S("Gold", "#FFC93C", "#C08A00", "#7CCB5B")}),
        Wall(k, 2,
             {S("Stripes", "#F3E3C7", "#E3C99B", "#C9A86B"),
              S("Mint Dots", "#DDF3E8", "#A8DCC2", "#6DB896"),
              S("Rose", "#FBE0E6", "#F2A7B8", "#D9738C")}),
        Make(k, "Picture", 2, {-1.2f, 2.4f},
             {Rect({0, 0}, {1.15f, 0.85f}, Tone::Accent),
              Rect({0, 0}, {0.95f, 0.65f}, Tone::Main, 1),
              Disc({0.22f, 0.12f}, 0.22f, Tone::Detail, 2),
              Shape(ShapeKind::Triangle, {-0.12f, -0.1f}, {0.62f, 0.42f}, Tone::Ink, 2)},
             {S("Sunset", "#FFB36B", "#6B4226", "#FFF3B0"),
              S("Sea", "#8ED1FC", "#30475E", "#FFFFFF"),
              S("Night", "#3D3B8E", "#D4AF37", "#FFE66D")}),
        Make(k, "Rug", 3, {0, -1.55f},
             {Oval({0, 0}, {3.0f, 0.72f}, Tone::Main), Oval({0, 0}, {2.2f, 0.46f}, Tone::Accent, 1),
              Oval({0, 0}, {1.1f, 0.22f}, Tone::Detail, 2)},
             {S("Berry", "#B23A48", "#F4D35E", "#FCEADE"),
              S("Forest", "#2F6E4F", "#A7C957", "#F2E8CF"),
              S("Royal", "#1D3557", "#E63946", "#F1FAEE")},
             ItemKind::Contrast),
    };
    return r;
}

// The clock's hands start at its centre because each is shifted by about half its length: the
// upright one, 0.28 long and centred at 0.13, runs from -0.01 to 0.27, and the level one from
// -0.01 to 0.21. Higher orders stack the hands on the face and the small disc on the hands.
Room Bedroom() {
    Room r;
    r.name = "Bedroom";
    r.wall = Color::Hex("#E4DDF4");
    r.floor = Color::Hex("#8E9AAF");
    r.skirting = Color::Hex("#5C677D");
    r.window = {1.4f, 2.6f};
    r.wallIcon = {0.15f, 2.2f};
    const std::string k = "Bedroom";
    r.items = {
        Make(k, "Bed", 2, {-0.2f, -0.5f},
             {Round({0, 0.55f}, {2.5f, 1.05f}, Tone::Accent, -1),
              Rect({0, -0.05f}, {2.6f, 0.45f}, Tone::Main),
              Round({0.25f, 0.25f}, {2.1f, 0.38f}, Tone::Detail, 1),
              Round({-0.85f, 0.45f}, {0.7f, 0.3f}, Tone::Light, 2),
              Rect({-1.2f, -0.36f}, {0.14f, 0.2f}, Tone::Ink),
              Rect({1.2f, -0.36f}, {0.14f, 0.2f}, Tone::Ink)},
             {S("Dream", "#6C8EBF", "#3F5F8F", "#BFD3F2"),
              S("Peach", "#F4A582", "#B5654A", "#FFE0CC"),
              S("Starry", "#2D2A4A", "#FFC93C", "#7B5CFA")}),
        Make(
            k, "Nightstand", 2, {-2.2f, -0.55f},
            {Rect({0, 0}, {0.8f, 0.8f}, Tone::Main), Rect({0, 0.05f}, {0.66f, 0.06f}, Tone::Ink, 1),
             Disc({0, -0.15f}, 0.12f, Tone::Accent, 1),
             Poly({0, 0.72f}, {0.46f, 0.34f}, Tone::Detail, kShade, 1),
             Rect({0, 0.48f}, {0.06f, 0.2f}, Tone::Ink)},
            {S("Oak", "#C68B59", "#6B4226", "#FFF1C1"), S("White", "#F5F5F5", "#9A9AAE", "#FFB3C6"),
             S("Teal", "#2A9D8F", "#FFC93C", "#E9F5DB")}),
        Make(k, "Wardrobe", 3, {2.15f, 0.45f},
             {Rect({0, 0}, {1.1f, 2.4f}, Tone::Main),
              Rect({0, 1.24f}, {1.22f, 0.12f}, Tone::Accent, 1),
              Rect({0, 0}, {0.05f, 2.2f}, Tone::Ink, 1), Disc({-0.12f, 0}, 0.1f, Tone::Detail, 2),
              Disc({0.12f, 0}, 0.1f, Tone::Detail, 2)},
             {S("Walnut", "#8B5E3C", "#5A3A22", "#FFD166"),
              S("Sky", "#A9D6E5", "#468FAF", "#FFFFFF"),
              S("Candy", "#FF99C8", "#C0397B", "#FCF6BD")}),
        Wall(k, 3,
             {S("Lilac", "#E4DDF4", "#CBBFEA", "#A593D9"),
              S("Sunny Dots", "#FFF4D6", "#FFE08A", "#F2B705"),
              S("Night Sky", "#D8E2F3", "#9DB4E0", "#5F7FBF")}),
        Make(k, "Clock", 3, {-1.1f, 2.6f},
             {Disc({0, 0}, 0.9f, Tone::Main), Disc({0, 0}, 0.74f, Tone::Light, 1),
              Rect({0, 0.13f}, {0.06f, 0.28f}, Tone::Ink, 2),
              Rect({0.1f, 0}, {0.22f, 0.06f}, Tone::Ink, 2), Disc({0, 0}, 0.1f, Tone::Accent, 3)},
             {S("Classic", "#8B5E3C", "#C0504D", "#FFFFFF"),
              S("Lime", "#7CCB5B", "#2D6A4F", "#FFFFFF"),
              S("Gold", "#D4AF37", "#2D2A4A", "#FFFFFF")}),
        Make(
            k, "Carpet", 4, {0, -1.6f},
            {Round({0, 0}, {2.7f, 0.62f}, Tone::Main), Round({0, 0}, {2.3f, 0.4f}, Tone::Accent, 1),
             Disc({-0.7f, 0}, 0.16f, Tone::Detail, 2), Disc({0, 0}, 0.16f, Tone::Detail, 2),
             Disc({0.7f, 0}, 0.16f, Tone::Detail, 2)},
            {S("Cloud", "#BFD7EA", "#FFFFFF", "#6C8EBF"),
             S("Blossom", "#FFC8DD", "#FFAFCC", "#CDB4DB"),
             S("Meadow", "#95D5B2", "#52B788", "#FFF3B0")},
            ItemKind::Contrast),
    };
    return r;
}

Room Kitchen() {
    Room r;
    r.name = "Kitchen";
    r.wall = Color::Hex("#DDF3E8");
    r.floor = Color::Hex("#CFC6B8");
    r.skirting = Color::Hex("#8A8275");
    // Nearer the middle than in the other rooms, leaving the right side to the shelf: the window
    // spans -0.8 to 0.4 and the shelf 0.8 to 2.3.
    r.window = {-0.2f, 2.6f};
    r.wallIcon = {-1.6f, 2.3f};
    const std::string k = "Kitchen";
    r.items = {
        Make(
            k, "Fridge", 3, {-2.05f, 0.3f},
            {Round({0, 0}, {1.0f, 2.3f}, Tone::Main), Rect({0, 0.35f}, {1.0f, 0.05f}, Tone::Ink, 1),
             Rect({0.36f, 0.75f}, {0.08f, 0.45f}, Tone::Accent, 1),
             Rect({0.36f, -0.1f}, {0.08f, 0.45f}, Tone::Accent, 1),
             Disc({-0.2f, 0.8f}, 0.14f, Tone::Detail, 2)},
            {S("Frost", "#F1F5F9", "#64748B", "#FF595E"),
             S("Retro", "#8AC6D0", "#2C5F6E", "#FFCA3A"),
             S("Cherry", "#E63946", "#F1FAEE", "#FFCA3A")}),
        Make(k, "Stove", 3, {-0.55f, -0.35f},
             {Rect({0, 0}, {1.25f, 1.0f}, Tone::Main), Rect({0, 0.52f}, {1.3f, 0.1f}, Tone::Ink, 1),
              Round({0, -0.1f}, {0.85f, 0.45f}, Tone::Ink, 1),
              Disc({-0.35f, 0.33f}, 0.13f, Tone::Accent, 2),
              Disc({0, 0.33f}, 0.13f, Tone::Accent, 2),
              Disc({0.35f, 0.33f}, 0.13f, Tone::Accent, 2)},
             {S("Steel", "#C9CED6", "#FF7F11", "#FFFFFF"),
              S("Cream", "#FFF1C1", "#C0504D", "#FFFFFF"),
              S("Navy", "#264653", "#E9C46A", "#FFFFFF")}),
        Make(k, "Table", 4, {1.3f, -0.75f},
             {Rect({0, 0.35f}, {1.8f, 0.15f}, Tone::Main, 1),
              Rect({-0.7f, -0.1f}, {0.12f, 0.8f}, Tone::Accent),
              Rect({0.7f, -0.1f}, {0.12f, 0.8f}, Tone::Accent),
              Oval({0, 0.55f}, {0.6f, 0.25f}, Tone::Detail, 2),
              Disc({-0.12f, 0.68f}, 0.18f, Tone::Light, 1),
              Disc({0.12f, 0.7f}, 0.18f, Tone::Accent, 1)},
             {S("Pine", "#E0B07D", "#9C6B3C", "#F4F1DE"),
              S("Marble", "#F5F3F4", "#8D99AE", "#EF476F"),
              S("Cherry Wood", "#9B2915", "#50161D", "#FFD166")}),
        Wall(k, 4,
             {S("Tiles", "#DDF3E8", "#BFE6D3", "#8CCFB0"),
              S("Lemon Dots", "#FFF9DB", "#FFE66D", "#E0B400"),
              S("Sky Tiles", "#E0F0FF", "#A9D6FF", "#5FA8E8")}),
        Make(k, "Shelf", 4, {1.55f, 2.3f},
             {Rect({0, -0.3f}, {1.5f, 0.1f}, Tone::Main, 1),
              Round({-0.5f, 0}, {0.3f, 0.45f}, Tone::Accent),
              Round({0, 0.03f}, {0.3f, 0.52f}, Tone::Detail),
              Round({0.5f, -0.02f}, {0.3f, 0.4f}, Tone::Accent),
              Rect({0, 0.1f}, {0.32f, 0.08f}, Tone::Light, 1)},
             {S("Birch", "#E9D8A6", "#EE9B00", "#94D2BD"),
              S("Black", "#2D2A4A", "#FF4D8D", "#3A86FF"),
              S("Sage", "#84A98C", "#F4A261", "#E76F51")}),
        Make(k, "Chair", 5, {2.35f, -0.85f},
             {Rect({0, 0}, {0.7f, 0.12f}, Tone::Main, 1),
              Rect({0.3f, 0.45f}, {0.1f, 0.9f}, Tone::Main),
              Rect({-0.28f, -0.4f}, {0.08f, 0.7f}, Tone::Accent),
              Rect({0.28f, -0.4f}, {0.08f, 0.7f}, Tone::Accent),
              Round({-0.02f, 0.1f}, {0.62f, 0.12f}, Tone::Detail, 2)},
             {S("Beech", "#D4A373", "#8B5E3C", "#E63946"),
              S("Mint", "#80ED99", "#38A3A5", "#FFFFFF"),
              S("Plum", "#6D597A", "#355070", "#EAAC8B")},
             ItemKind::Contrast),
    };
    return r;
}

}  // namespace

const std::vector<Room>& Rooms() {
    // Built on the first call, which must come after start-up: the rooms copy kShade and kPot, and
    // a static initialiser in another source file could run before those are filled.
    static const std::vector<Room> rooms = {LivingRoom(), Bedroom(), Kitchen()};
    return rooms;
}

}  // namespace home_rooms
