/*
 * Paints the pictures of the rooms from code. PartSprite and IconSprite describe a shape and hand
 * it to DeferredShape; Backdrop, Wallpaper and Thumbnail give Painted a function from pixel to
 * colour, which runs when the sprite is first drawn. Those three keep their sprites in static
 * maps, so a later change to the data under the same key does not show. Wallpaper and Thumbnail
 * share Pattern for a wall's motif.
 */
#include "home_build/room_art.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "engine/render/deferred_shape.h"
#include "engine/render/shapes.h"

using namespace engine;
using namespace home_rooms;

namespace room_art {
namespace {

const Color kInk = Color::Hex("#3B2F2F");
const Color kLight = Color::Hex("#FFFDF5");
const Color kDust = Color::Hex("#8A7B6A");

// Whether a point (from the part's centre, unrotated) lies inside the part's shape.
bool Inside(const Part& p, Vec2 q) {
    // Turning the point back by the part's angle lets the tests below work on an upright shape:
    // with an angle of 90, (0, 1) becomes (1, 0).
    const float a = -p.angle * kDeg2Rad;
    const Vec2 l{q.x * std::cos(a) - q.y * std::sin(a), q.x * std::sin(a) + q.y * std::cos(a)};
    const float hw = p.size.x / 2, hh = p.size.y / 2;
    switch (p.shape) {
        case ShapeKind::Circle:
        case ShapeKind::Ellipse:
            return (l.x / hw) * (l.x / hw) + (l.y / hh) * (l.y / hh) <= 1;
        case ShapeKind::Triangle: {
            // u and v run from 0 to 1 across the box, with the tip at the top: halfway up, at v =
            // 0.5, u may stray 0.25 from the middle.
            const float u = l.x / p.size.x + 0.5f, v = l.y / p.size.y + 0.5f;
            return v >= 0 && v <= 1 && std::fabs(u - 0.5f) <= 0.5f * (1 - v);
        }
        case ShapeKind::Polygon: {
            bool in = false;
            const auto& vs = p.vertices;
            // Even-odd test: each edge that a ray to the right crosses flips the result. j starts
            // at the last vertex to close the outline; an empty list skips the loop and counts as
            // outside.
            for (size_t i = 0, j = vs.size() - 1; i < vs.size(); j = i++) {
                const Vec2 vi{(vs[i].x - 0.5f) * p.size.x, (vs[i].y - 0.5f) * p.size.y};
                const Vec2 vj{(vs[j].x - 0.5f) * p.size.x, (vs[j].y - 0.5f) * p.size.y};
                // Ends on different sides of l.y also mean that vi.y and vj.y differ, so the
                // division below has no zero under it.
                if ((vi.y > l.y) != (vj.y > l.y) &&
                    l.x < (vj.x - vi.x) * (l.y - vi.y) / (vj.y - vi.y) + vi.x)
                    in = !in;
            }
            return in;
        }
        default:
            return std::fabs(l.x) <= hw && std::fabs(l.y) <= hh;
    }
}

int Px(float units) {
    // At least 2 pixels, so a very thin part still has a picture: 0.06 units gives 6, 0.01 gives
    // 2.
    return std::max(2, int(std::lround(units * kPixelsPerUnit)));
}

// 0 stripes, 1 dots, 2 diamonds; u, v in wall units from the bottom-left.
Color Pattern(const Style& s, int style, float u, float v) {
    switch (style) {
        case 0:
            return std::fmod(u, 0.8f) < 0.3f ? s.accent : s.main;
        case 1: {
            // Moves the cell's centre to zero; the limit is a squared radius, about 0.11 units.
            const float cu = std::fmod(u, 0.6f) - 0.3f, cv = std::fmod(v, 0.6f) - 0.3f;
            return cu * cu + cv * cv < 0.012f ? s.accent : s.main;
        }
        default: {
            // du + dv is the diamond distance from the cell's centre: 0.2 is accent, 0.25 falls in
            // the thin detail rim, 0.3 is main.
            const float du = std::fabs(std::fmod(u, 0.8f) - 0.4f),
                        dv = std::fabs(std::fmod(v, 0.8f) - 0.4f);
            return du + dv < 0.22f ? s.accent : (du + dv < 0.27f ? s.detail : s.main);
        }
    }
}

}  // namespace

Color ToneColor(const Style& style, Tone tone) {
    switch (tone) {
        case Tone::Main:
            return style.main;
        case Tone::Accent:
            return style.accent;
        case Tone::Detail:
            return style.detail;
        case Tone::Ink:
            return kInk;
        case Tone::Light:
            return kLight;
    }
    return style.main;
}

Color Dusty(Color c) {
    // A 32% share of the colour survives, so parts of different tones stay distinct under the
    // dust.
    Color d = Color::Lerp(c, kDust, 0.68f);
    d.a = 1;
    return d;
}

SpritePtr PartSprite(const Part& part) {
    ShapePaint paint;
    paint.kind = part.shape;
    paint.width = Px(part.size.x);
    paint.height = Px(part.size.y);
    paint.vertices = part.vertices;
    paint.cornerRadius = 0.25f;
    paint.pixelsPerUnit = kPixelsPerUnit;
    return DeferredShape(paint);
}

SpritePtr IconSprite() {
    ShapePaint paint;
    paint.kind = ShapeKind::Circle;
    paint.width = paint.height = 48;
    paint.fill = Color::Hex("#FFC93C");
    paint.outline = Color::White();
    paint.outlineWidth = 5;
    paint.label = "!";
    paint.labelColor = kInk;
    paint.pixelsPerUnit = kPixelsPerUnit;
    return DeferredShape(paint);
}

Vec2 WallSize() {
    return {kBackground.x, kWallTop - kFloorTop};
}

namespace {
// Room art is painted the first time it is drawn: the Build panel's rooms and thumbnails cost
// nothing while nobody has opened them.
SpritePtr Painted(int w, int h, float ppu, std::function<Color(int, int)> pixel) {
    // The job runs after the caller has returned, so a painter must capture copies; a reference to
    // a local would dangle.
    return Sprite::Deferred([w, h, ppu, pixel = std::move(pixel)] {
        return Sprite::Create(Sprites::Generate(w, h, pixel), ppu);
    });
}
}  // namespace

SpritePtr Backdrop(const Room& room) {
    static std::map<std::string, SpritePtr> cache;
    auto it = cache.find(room.name);
    if (it != cache.end()) return it->second;
    // Half the pixels at half the pixels per unit keeps the world size: 10 units become 500 pixels
    // at 50 per unit.
    const int w = Px(kBackground.x) / 2, h = Px(kBackground.y) / 2;
    // With a height of 10 and kFloorTop at -2, the line would lie at (5 - 2) / 10 = 0.3.
    const float floorLine = (kBackground.y / 2 + kFloorTop) / kBackground.y;  // 0..1 from bottom
    const Color wall = room.wall, floor = room.floor, skirt = room.skirting;
    const Color seam = Color::Lerp(floor, skirt, 0.45f);
    SpritePtr s = Painted(w, h, kPixelsPerUnit / 2, [=](int x, int y) {
        const float v = float(y) / float(h);
        if (v >= floorLine + 0.012f) return wall;
        if (v >= floorLine) return skirt;
        // Boards: seams every 0.4 units down the floor.
        const float depth = (floorLine - v) * kBackground.y;
        // A pixel is 0.02 units tall here, so a 0.03 seam takes one or two rows.
        if (std::fmod(depth, 0.4f) < 0.03f) return seam;
        (void)x;
        return floor;
    });
    cache[room.name] = s;
    return s;
}

SpritePtr Wallpaper(const Item& wall, int style) {
    static std::map<std::string, SpritePtr> cache;
    const std::string key = wall.key + "#" + std::to_string(style);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    const Vec2 size = WallSize();
    const int w = Px(size.x) / 2, h = Px(size.y) / 2;
    const Style s = wall.styles[size_t(style)];
    SpritePtr sp = Painted(w, h, kPixelsPerUnit / 2, [=](int x, int y) {
        return Pattern(s, style, float(x) * 2 / kPixelsPerUnit, float(y) * 2 / kPixelsPerUnit);
    });
    cache[key] = sp;
    return sp;
}

Rect Bounds(const Item& item) {
    if (item.kind == ItemKind::Wall || item.parts.empty()) {
        const Vec2 s = WallSize();
        return {-s.x / 2, -s.y / 2, s.x, s.y};
    }
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Part& p : item.parts) {
        // A turned part is counted as a square of its longer side, an estimate: 1.2 by 0.2 is
        // given 0.6 each way at any angle.
        const float r = p.angle != 0 ? std::max(p.size.x, p.size.y) / 2 : 0;
        const float hw = r > 0 ? r : p.size.x / 2, hh = r > 0 ? r : p.size.y / 2;
        x0 = std::min(x0, p.pos.x - hw);
        x1 = std::max(x1, p.pos.x + hw);
        y0 = std::min(y0, p.pos.y - hh);
        y1 = std::max(y1, p.pos.y + hh);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

SpritePtr Thumbnail(const Item& item, int style) {
    static std::map<std::string, SpritePtr> cache;
    const std::string key = item.key + "#" + std::to_string(style);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    constexpr int kSize = 160;
    const Rect b = Bounds(item);
    const float span = std::max(b.width, b.height) * 1.08f;
    const Vec2 centre{b.x + b.width / 2, b.y + b.height / 2};
    std::vector<Part> parts = item.parts;
    // Later parts paint over earlier ones in the loop below, so they go from low order to high;
    // the stable sort keeps list order among equals.
    std::stable_sort(parts.begin(), parts.end(),
                     [](const Part& a, const Part& c) { return a.order < c.order; });
    const Style s = item.styles[size_t(style)];
    const bool wall = item.kind == ItemKind::Wall;
    SpritePtr sp = Painted(kSize, kSize, kPixelsPerUnit, [=](int x, int y) {
        const Vec2 q{centre.x + (float(x) / kSize - 0.5f) * span,
                     centre.y + (float(y) / kSize - 0.5f) * span};
        if (wall) return Pattern(s, style, q.x - b.x, q.y - b.y);
        Color c = Color::Clear();
        for (const Part& p : parts)
            if (Inside(p, {q.x - p.pos.x, q.y - p.pos.y})) c = ToneColor(s, p.tone);
        return c;
    });
    cache[key] = sp;
    return sp;
}

}  // namespace room_art
