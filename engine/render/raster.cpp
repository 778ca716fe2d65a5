#include "engine/render/raster.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

inline float Edge(Vec2 a, Vec2 b, float px, float py) {
    return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

// Pixels exactly on an edge belong to one of the two triangles sharing it.
inline bool TopLeft(Vec2 a, Vec2 b) {
    return (a.y == b.y && b.x < a.x) || b.y < a.y;
}
inline bool Inside(float w, bool tl) {
    return w > 0 || (w == 0 && tl);
}

inline uint32_t Texel(const Texture2D& t, float u, float v) {
    int w = t.width(), h = t.height();
    int x = int(std::floor(u * float(w))), y = int(std::floor((1.0f - v) * float(h)));
    if (t.wrapMode == TextureWrapMode::Repeat) {
        x %= w;
        y %= h;
        if (x < 0) x += w;
        if (y < 0) y += h;
    } else {
        x = x < 0 ? 0 : (x >= w ? w - 1 : x);
        y = y < 0 ? 0 : (y >= h ? h - 1 : y);
    }
    return t.data()[size_t(y) * size_t(w) + size_t(x)];
}

inline uint32_t Mul(uint32_t a, uint32_t b) {
    return (a * b + 127) / 255;
}

inline uint32_t Modulate(uint32_t t, uint32_t c) {
    if (c == 0xffffffffu) return t;
    return Mul(t & 0xff, c & 0xff) | (Mul((t >> 8) & 0xff, (c >> 8) & 0xff) << 8) |
           (Mul((t >> 16) & 0xff, (c >> 16) & 0xff) << 16) | (Mul(t >> 24, c >> 24) << 24);
}

}  // namespace

void Raster::Triangle(Surface& s, const RasterVertex& a, const RasterVertex& b0,
                      const RasterVertex& c0, const Texture2D* tex) {
    const RasterVertex* pb = &b0;
    const RasterVertex* pc = &c0;
    float area = Edge(a.pos, pb->pos, pc->pos.x, pc->pos.y);
    if (std::abs(area) < 1e-8f || !std::isfinite(area)) return;
    if (area < 0) {
        std::swap(pb, pc);
        area = -area;
    }
    const RasterVertex& b = *pb;
    const RasterVertex& c = *pc;
    PixelRect clip = s.clip.Intersect({0, 0, s.width(), s.height()});
    int x0 = std::max(clip.x0, int(std::floor(std::min({a.pos.x, b.pos.x, c.pos.x}))));
    int x1 = std::min(clip.x1 - 1, int(std::ceil(std::max({a.pos.x, b.pos.x, c.pos.x}))));
    int y0 = std::max(clip.y0, int(std::floor(std::min({a.pos.y, b.pos.y, c.pos.y}))));
    int y1 = std::min(clip.y1 - 1, int(std::ceil(std::max({a.pos.y, b.pos.y, c.pos.y}))));
    if (x0 > x1 || y0 > y1) return;

    // Edge functions: w0 opposite a (edge b->c), w1 opposite b (c->a), w2 opposite c (a->b).
    const float inv = 1.0f / area;
    const bool tl0 = TopLeft(b.pos, c.pos), tl1 = TopLeft(c.pos, a.pos),
               tl2 = TopLeft(a.pos, b.pos);
    const float dx[3] = {-(c.pos.y - b.pos.y), -(a.pos.y - c.pos.y), -(b.pos.y - a.pos.y)};

    const bool sameColor = a.color == b.color && a.color == c.color;
    const uint32_t flat = PackColor(a.color);
    // Interpolants as planes over x: value = row start + step * (x - x0).
    auto plane = [&](float va, float vb, float vc, float& stepX) {
        stepX = (va * dx[0] + vb * dx[1] + vc * dx[2]) * inv;
    };
    float dudx = 0, dvdx = 0, dzdx = 0;
    plane(a.uv.x, b.uv.x, c.uv.x, dudx);
    plane(a.uv.y, b.uv.y, c.uv.y, dvdx);
    plane(a.depth, b.depth, c.depth, dzdx);
    const bool useDepth = s.depthTest;
    const auto op = s.stencilOp;
    const uint8_t ref = s.stencilRef;

    for (int y = y0; y <= y1; ++y) {
        const float py = y + 0.5f;
        const float px0 = x0 + 0.5f;
        float w[3] = {Edge(b.pos, c.pos, px0, py), Edge(c.pos, a.pos, px0, py),
                      Edge(a.pos, b.pos, px0, py)};
        // The span of this row inside all three edges (then checked exactly per pixel).
        float lo = float(x0), hi = float(x1);
        bool empty = false;
        for (int k = 0; k < 3 && !empty; ++k) {
            if (dx[k] > 0) {
                lo = std::max(lo, float(x0) + std::floor(-w[k] / dx[k]) - 1);
            } else if (dx[k] < 0) {
                hi = std::min(hi, float(x0) + std::ceil(-w[k] / dx[k]) + 1);
            } else if (w[k] < 0) {
                empty = true;
            }
        }
        if (empty || lo > hi) continue;
        int xs = std::max(x0, int(lo)), xe = std::min(x1, int(hi));
        float off = float(xs - x0);
        float w0 = w[0] + dx[0] * off, w1 = w[1] + dx[1] * off, w2 = w[2] + dx[2] * off;
        float l0 = w0 * inv, l1 = w1 * inv, l2 = w2 * inv;
        float u = a.uv.x * l0 + b.uv.x * l1 + c.uv.x * l2;
        float v = a.uv.y * l0 + b.uv.y * l1 + c.uv.y * l2;
        float z = a.depth * l0 + b.depth * l1 + c.depth * l2;
        uint32_t* row = s.Row(y);
        uint8_t* st = op != Surface::StencilOp::None ? s.StencilRow(y) : nullptr;
        float* dr = useDepth ? s.DepthRow(y) : nullptr;
        for (int x = xs; x <= xe;
             ++x, w0 += dx[0], w1 += dx[1], w2 += dx[2], u += dudx, v += dvdx, z += dzdx) {
            if (!Inside(w0, tl0) || !Inside(w1, tl1) || !Inside(w2, tl2)) continue;
            if (dr) {
                if (z >= dr[x]) continue;
                dr[x] = z;
            }
            if (st) {
                if (op == Surface::StencilOp::TestInside && st[x] != ref) continue;
                if (op == Surface::StencilOp::TestOutside && st[x] == ref) continue;
            }
            uint32_t col = flat;
            if (!sameColor) {
                float k0 = w0 * inv, k1 = w1 * inv, k2 = w2 * inv;
                col = PackColor(a.color * k0 + b.color * k1 + c.color * k2);
            }
            uint32_t src = tex ? Modulate(Texel(*tex, u, v), col) : col;
            if (op == Surface::StencilOp::Write) {
                if ((src >> 24) > 25) st[x] = ref;  // alpha cut-off of masks
                continue;
            }
            Surface::Blend(row[x], src);
        }
    }
}

void Raster::Quad(Surface& s, const RasterVertex v[4], const Texture2D* tex) {
    Triangle(s, v[0], v[1], v[2], tex);
    Triangle(s, v[0], v[2], v[3], tex);
}

void Raster::Polygon(Surface& s, std::span<const Vec2> pts, Color color) {
    if (pts.size() < 3) return;
    PixelRect clip = s.clip.Intersect({0, 0, s.width(), s.height()});
    float minY = pts[0].y, maxY = pts[0].y;
    for (Vec2 p : pts) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    int y0 = std::max(clip.y0, int(std::floor(minY))),
        y1 = std::min(clip.y1 - 1, int(std::ceil(maxY)));
    uint32_t src = PackColor(color);
    std::vector<float> xs;
    for (int y = y0; y <= y1; ++y) {
        float py = y + 0.5f;
        xs.clear();
        for (size_t i = 0; i < pts.size(); ++i) {
            Vec2 p = pts[i], q = pts[(i + 1) % pts.size()];
            if ((p.y <= py && q.y > py) || (q.y <= py && p.y > py))
                xs.push_back(p.x + (py - p.y) / (q.y - p.y) * (q.x - p.x));
        }
        std::sort(xs.begin(), xs.end());
        uint32_t* row = s.Row(y);
        for (size_t i = 0; i + 1 < xs.size(); i += 2) {
            int a = std::max(clip.x0, int(std::ceil(xs[i] - 0.5f)));
            int b = std::min(clip.x1 - 1, int(std::ceil(xs[i + 1] - 0.5f)) - 1);
            for (int x = a; x <= b; ++x)
                Surface::Blend(row[x], src);
        }
    }
}

void Raster::Line(Surface& s, Vec2 a, Vec2 b, float width, Color ca, Color cb) {
    Vec2 d = (b - a).Normalized();
    if (d.SqrLength() == 0) return;
    Vec2 n{-d.y * width * 0.5f, d.x * width * 0.5f};
    RasterVertex v[4] = {{a + n, {}, ca}, {b + n, {}, cb}, {b - n, {}, cb}, {a - n, {}, ca}};
    Quad(s, v);
}

}  // namespace engine
