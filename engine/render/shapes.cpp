/*
 * Draws shapes described by numbers into textures and shares the resulting sprites. Sprites::Shape
 * builds a text key, returns the cached sprite if someone still holds it, and otherwise samples a
 * signed distance at pixel centres, negative inside, to get colour and edge coverage. Corner lists
 * come from Outline and are measured by PolyDist, while the other kinds have formulas in
 * ShapeDist. A label is composited afterwards, then the sprite gets its border and is remembered
 * weakly. The cache is one static object used without locking.
 */
#include "engine/render/shapes.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <unordered_map>

#include "engine/render/font.h"
#include "engine/render/raster.h"

namespace engine {
namespace {

// Shapes are shared while something holds them, and let go with their last holder.
struct ShapeCache {
    std::unordered_map<std::string, std::weak_ptr<Sprite>> live;
    size_t sweepAt = 64;
    void Put(const std::string& key, const SpritePtr& s) {
        live[key] = s;
        // Expired entries stay in the map until it reaches sweepAt. The next limit is twice the
        // survivors, so sweeps stay rare as the map grows: 50 survivors give 100, 10 give the
        // floor of 64.
        if (live.size() < sweepAt) return;
        std::erase_if(live, [](const auto& e) { return e.second.expired(); });
        sweepAt = std::max<size_t>(64, live.size() * 2);
    }
};

ShapeCache& Cache() {
    static ShapeCache c;
    return c;
}

std::string Key(const ShapePaint& s) {
    std::ostringstream k;
    auto col = [&](Color c) { k << PackColor(c) << ','; };
    k << int(s.kind) << ',' << s.width << ',' << s.height << ',';
    col(s.fill);
    col(s.outline);
    k << s.outlineWidth << ',' << s.cornerRadius << ',' << s.sides << ',' << s.points << ','
      << s.innerRatio << ',';
    for (Vec2 v : s.vertices)
        k << v.x << ':' << v.y << ';';
    k << '|' << s.label << '|';
    col(s.labelColor);
    k << s.labelSize << ',' << s.pixelsPerUnit << ',' << s.pivot.x << ',' << s.pivot.y;
    return k.str();
}

float SegDist(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a, ap = p - a;
    // The clamp keeps the nearest point on the segment. The floor on the divisor makes a
    // zero-length segment act as the point a, since t is then 0.
    float t = Mathf::Clamp01(Vec2::Dot(ap, ab) / std::max(1e-9f, ab.SqrLength()));
    return (ap - ab * t).Length();
}

// Signed distance to a closed polygon (negative inside).
float PolyDist(Vec2 p, const std::vector<Vec2>& v) {
    float d = 1e30f;
    bool inside = false;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        d = std::min(d, SegDist(p, v[j], v[i]));
        // Even-odd test: each edge crossed to the right of p flips the state. The division is
        // reached only when the two y values differ, so it can't divide by zero.
        if ((v[i].y > p.y) != (v[j].y > p.y) &&
            p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    }
    return inside ? -d : d;
}

std::vector<Vec2> Outline(const ShapePaint& s, float w, float h) {
    std::vector<Vec2> v;
    Vec2 c{w / 2, h / 2};
    if (!s.vertices.empty()) {
        for (Vec2 q : s.vertices)
            v.push_back({q.x * w, q.y * h});
    } else if (s.kind == ShapeKind::Triangle) {
        v = {{0, 0}, {w, 0}, {w / 2, h}};
    } else if (s.kind == ShapeKind::Polygon) {
        int n = std::max(3, s.sides);
        for (int i = 0; i < n; ++i) {
            // Starts at the top and goes round: four sides in a 64x64 box give corners (32, 64),
            // (0, 32), (32, 0) and (64, 32).
            float a = kPi / 2 + 2 * kPi * float(i) / float(n);
            v.push_back({c.x + std::cos(a) * w / 2, c.y + std::sin(a) * h / 2});
        }
    } else if (s.kind == ShapeKind::Star) {
        int n = std::max(2, s.points);
        for (int i = 0; i < 2 * n; ++i) {
            float a = kPi / 2 + kPi * float(i) / float(n);
            // Odd corners are the notches, so five points make ten corners 36 degrees apart.
            float r = (i % 2) ? s.innerRatio : 1.0f;
            v.push_back({c.x + std::cos(a) * w / 2 * r, c.y + std::sin(a) * h / 2 * r});
        }
    }
    return v;
}

float ShapeDist(const ShapePaint& s, Vec2 p, float w, float h, const std::vector<Vec2>& poly) {
    Vec2 c{w / 2, h / 2};
    Vec2 q{std::abs(p.x - c.x), std::abs(p.y - c.y)};
    switch (s.kind) {
        case ShapeKind::Rectangle: {
            Vec2 d{q.x - w / 2, q.y - h / 2};
            // Outside, this is the distance to the nearest edge or corner; inside it is 0 and the
            // next line gives the negative gap to the nearest side. In a 64x64 box, (70, 32) gives
            // 6 and (60, 32) gives -4.
            float out = Vec2{std::max(d.x, 0.0f), std::max(d.y, 0.0f)}.Length();
            return out + std::min(std::max(d.x, d.y), 0.0f);
        }
        case ShapeKind::RoundedRectangle: {
            float r = std::min(w, h) * Mathf::Clamp(s.cornerRadius, 0.0f, 0.5f);
            // A box shrunk by r on each side, then grown by r again through the final subtraction,
            // which rounds the corners. 64x32 at 0.2 gives r = 6.4.
            Vec2 d{q.x - (w / 2 - r), q.y - (h / 2 - r)};
            float out = Vec2{std::max(d.x, 0.0f), std::max(d.y, 0.0f)}.Length();
            return out + std::min(std::max(d.x, d.y), 0.0f) - r;
        }
        case ShapeKind::Circle: {
            float r = std::min(w, h) / 2;
            return (p - c).Length() - r;
        }
        case ShapeKind::Ellipse: {
            // Distance scaled by the local radius: close enough for edges of a few pixels.
            float a = w / 2, b = h / 2;
            float k = std::sqrt((q.x * q.x) / (a * a) + (q.y * q.y) / (b * b));
            // Using the shorter radius keeps the change per pixel at one or less, which the run
            // skipping in Shape needs.
            return (k - 1) * std::min(a, b);
        }
        case ShapeKind::Capsule: {
            float r = std::min(w, h) / 2;
            Vec2 a = w >= h ? Vec2{r, h / 2} : Vec2{w / 2, r};
            Vec2 b = w >= h ? Vec2{w - r, h / 2} : Vec2{w / 2, h - r};
            return SegDist(p, a, b) - r;
        }
        default:
            return PolyDist(p, poly);
    }
}

}  // namespace

SpritePtr Sprites::Shape(const ShapePaint& shape) {
    std::string key = Key(shape);
    auto& cache = Cache();
    if (auto it = cache.live.find(key); it != cache.live.end())
        if (SpritePtr held = it->second.lock()) return held;
    int w = std::clamp(shape.width, 1, 4096), h = std::clamp(shape.height, 1, 4096);
    float ow = std::max(0.0f, shape.outlineWidth);
    // A plain rectangle covers every pixel centre fully: one colour, no pixel array.
    const bool flat = shape.kind == ShapeKind::Rectangle && shape.vertices.empty() &&
                      shape.label.empty() && (ow <= 0 || shape.outline.a <= 0);
    std::vector<Vec2> poly = flat ? std::vector<Vec2>{} : Outline(shape, float(w), float(h));
    const bool outlined = ow > 0 && shape.outline.a > 0;
    auto shade = [&](float d) {
        Color c = shape.fill;
        if (outlined) {
            // With a 2 pixel outline, d = -1 gives 0 (outline colour) and d = -3 gives 1 (fill).
            float inner = Mathf::Clamp01(0.5f - (d + ow));  // 1 well inside the outline band
            c = Color::Lerp(shape.outline, shape.fill, inner);
        }
        // Coverage of the pixel: half at d = 0, full from half a pixel inside, none from half a
        // pixel outside.
        c.a *= Mathf::Clamp01(0.5f - d);
        return PackColor(c);
    };
    // Every distance here changes by at most one per pixel, so one sample far from the edge
    // settles the pixels after it: fully inside (the inner colour) or fully outside (clear).
    const float inside = -(0.5f + (outlined ? ow : 0.0f)), kMargin = 0.25f;
    const uint32_t innerPixel = shade(inside - 1);
    TextureRows rows(flat ? 1 : w, flat ? 1 : h);
    for (int y = h - 1; !flat && y >= 0; --y) {
        uint32_t* row = rows.Row();
        for (int x = 0; x < w;) {
            float d = ShapeDist(shape, {x + 0.5f, y + 0.5f}, float(w), float(h), poly);
            if (0.5f - d > 0) row[x] = shade(d);
            int run = 0;
            if (d < inside - kMargin) {
                // Without an outline, d = -10.5 gives a run of 9 pixels; the last still has d at
                // most -1.5, so all take the inner colour.
                run = std::min(w - 1 - x, int(inside - kMargin - d));
                std::fill(row + x + 1, row + x + 1 + run, innerPixel);
            } else if (d > 0.5f + kMargin) {
                // Skipped pixels are not written, so this relies on Row handing out clear ones.
                run = std::min(w - 1 - x, int(d - 0.5f - kMargin));
            }
            x += 1 + run;
        }
    }
    Texture2DPtr tex = flat ? Texture2D::Flat(w, h, PackColor(shape.fill)) : rows.Finish();
    if (!shape.label.empty()) {
        FontPtr f = Font::Default();
        int size = shape.labelSize > 0 ? int(shape.labelSize) : std::max(6, int(h * 0.45f));
        while (size > 6 && f->Measure(shape.label, size) > w * 0.9f)
            --size;
        if (Texture2DPtr line = f->RenderLine(shape.label, size)) {
            Surface tmp;
            tmp.FromImage(tex->ToImage());
            float lx = (w - line->width()) / 2.0f, ly = (h - line->height()) / 2.0f;
            RasterVertex v[4] = {
                {{lx, ly}, {0, 0}, shape.labelColor},
                {{lx + line->width(), ly}, {1, 0}, shape.labelColor},
                {{lx + line->width(), ly + line->height()}, {1, 1}, shape.labelColor},
                {{lx, ly + line->height()}, {0, 1}, shape.labelColor}};
            Raster::Quad(tmp, v, line.get());
            TextureRows labelled(w, h);
            for (int y = h - 1; y >= 0; --y)
                std::copy_n(tmp.Row(y), w, labelled.Row());
            tex = labelled.Finish();
        }
    }
    tex->name = shape.name;
    SpriteBorder border;
    if (shape.kind == ShapeKind::RoundedRectangle) {
        // 64x64 at 0.2 with a 2 pixel outline gives 12.8 + 2, rounded up to 15, so the whole curve
        // lies within the border.
        float r = std::ceil(std::min(w, h) * Mathf::Clamp(shape.cornerRadius, 0.0f, 0.5f) + ow);
        border = {r, r, r, r};
    } else if (shape.kind == ShapeKind::Rectangle && ow > 0) {
        float r = std::ceil(ow + 1);
        border = {r, r, r, r};
    }
    SpritePtr s = Sprite::Create(tex, Rect{0, 0, float(w), float(h)}, shape.pivot,
                                 shape.pixelsPerUnit, border);
    s->name = shape.name.empty() ? "Shape" : shape.name;
    cache.Put(key, s);
    return s;
}

SpritePtr Sprites::Rectangle(Color c, int w, int h, float ppu) {
    ShapePaint s;
    s.width = w;
    s.height = h;
    s.fill = c;
    s.pixelsPerUnit = ppu;
    return Shape(s);
}

SpritePtr Sprites::Circle(Color c, int d, float ppu) {
    ShapePaint s;
    s.kind = ShapeKind::Circle;
    s.width = s.height = d;
    s.fill = c;
    s.pixelsPerUnit = ppu;
    return Shape(s);
}

SpritePtr Sprites::White() {
    // The static pointer holds this sprite for the rest of the run, so ClearCache does not release
    // it.
    static SpritePtr w = [] {
        ShapePaint s;
        s.width = s.height = 4;
        s.name = "UISprite";
        return Shape(s);
    }();
    return w;
}

Texture2DPtr Sprites::Generate(int w, int h, const std::function<Color(int, int)>& fn) {
    TextureRows rows(w, h);
    // fn is called from the top row down, which matters if it keeps state between calls.
    for (int y = std::max(1, h) - 1; y >= 0; --y) {
        uint32_t* row = rows.Row();
        for (int x = 0; x < std::max(1, w); ++x)
            row[x] = PackColor(fn(x, y));
    }
    return rows.Finish();
}

void Sprites::ClearCache() {
    // Held sprites stay valid, but asking for the same shape again draws a second copy.
    Cache() = ShapeCache{};
}

size_t Sprites::CachedShapes() {
    auto& live = Cache().live;
    return size_t(
        std::count_if(live.begin(), live.end(), [](const auto& e) { return !e.second.expired(); }));
}

}  // namespace engine
