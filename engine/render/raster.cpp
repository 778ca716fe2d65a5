#include "engine/render/raster.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

inline float Edge(Vec2 a, Vec2 b, float px, float py) { return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x); }

// Pixels exactly on an edge belong to one of the two triangles sharing it (top-left rule).
inline bool TopLeft(Vec2 a, Vec2 b) { return (a.y == b.y && b.x < a.x) || b.y < a.y; }
inline bool Inside(float w, bool tl) { return w > 0 || (w == 0 && tl); }

inline uint32_t Texel(const Texture2D& t, float u, float v) {
    int w = t.width(), h = t.height();
    float fx = u * w, fy = (1.0f - v) * h;
    int x = int(std::floor(fx)), y = int(std::floor(fy));
    if (t.wrapMode == TextureWrapMode::Repeat) {
        x %= w;
        y %= h;
        if (x < 0) x += w;
        if (y < 0) y += h;
    } else {
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(y, 0, h - 1);
    }
    return t.data()[size_t(y) * w + x];
}

inline uint32_t Modulate(uint32_t texel, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    uint32_t tr = (texel & 0xff) * r / 255, tg = ((texel >> 8) & 0xff) * g / 255;
    uint32_t tb = ((texel >> 16) & 0xff) * b / 255, ta = (texel >> 24) * a / 255;
    return tr | (tg << 8) | (tb << 16) | (ta << 24);
}

}  // namespace

void Raster::Triangle(Surface& s, const RasterVertex& a, const RasterVertex& b0, const RasterVertex& c0,
                      const Texture2D* tex) {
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
    float inv = 1.0f / area;
    bool tl0 = TopLeft(b.pos, c.pos), tl1 = TopLeft(c.pos, a.pos), tl2 = TopLeft(a.pos, b.pos);
    float dw0x = -(c.pos.y - b.pos.y), dw1x = -(a.pos.y - c.pos.y), dw2x = -(b.pos.y - a.pos.y);

    bool sameColor = a.color == b.color && a.color == c.color;
    uint32_t flat = PackColor(a.color);
    uint32_t fr = flat & 0xff, fg = (flat >> 8) & 0xff, fb = (flat >> 16) & 0xff, fa = flat >> 24;
    bool useDepth = s.depthTest;
    const auto op = s.stencilOp;
    const uint8_t ref = s.stencilRef;

    for (int y = y0; y <= y1; ++y) {
        float py = y + 0.5f;
        float px = x0 + 0.5f;
        float w0 = Edge(b.pos, c.pos, px, py);
        float w1 = Edge(c.pos, a.pos, px, py);
        float w2 = Edge(a.pos, b.pos, px, py);
        uint32_t* row = s.Row(y);
        uint8_t* st = op != Surface::StencilOp::None ? s.StencilRow(y) : nullptr;
        float* dr = useDepth ? s.DepthRow(y) : nullptr;
        for (int x = x0; x <= x1; ++x, w0 += dw0x, w1 += dw1x, w2 += dw2x) {
            if (!Inside(w0, tl0) || !Inside(w1, tl1) || !Inside(w2, tl2)) continue;
            float l0 = w0 * inv, l1 = w1 * inv, l2 = w2 * inv;
            if (dr) {
                float z = a.depth * l0 + b.depth * l1 + c.depth * l2;
                if (z >= dr[x]) continue;
                dr[x] = z;
            }
            if (st) {
                if (op == Surface::StencilOp::TestInside && st[x] != ref) continue;
                if (op == Surface::StencilOp::TestOutside && st[x] == ref) continue;
            }
            uint32_t src;
            if (sameColor) {
                if (tex) {
                    float u = a.uv.x * l0 + b.uv.x * l1 + c.uv.x * l2;
                    float v = a.uv.y * l0 + b.uv.y * l1 + c.uv.y * l2;
                    src = Modulate(Texel(*tex, u, v), fr, fg, fb, fa);
                } else {
                    src = flat;
                }
            } else {
                Color col = a.color * l0 + b.color * l1 + c.color * l2;
                uint32_t pc2 = PackColor(col);
                if (tex) {
                    float u = a.uv.x * l0 + b.uv.x * l1 + c.uv.x * l2;
                    float v = a.uv.y * l0 + b.uv.y * l1 + c.uv.y * l2;
                    src = Modulate(Texel(*tex, u, v), pc2 & 0xff, (pc2 >> 8) & 0xff, (pc2 >> 16) & 0xff,
                                   pc2 >> 24);
                } else {
                    src = pc2;
                }
            }
            if (op == Surface::StencilOp::Write) {
                if ((src >> 24) > 25) st[x] = ref;  // alpha cut-off of masks
                continue;
            }
            Surface::Blend(row[x], src, 255);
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
    int y0 = std::max(clip.y0, int(std::floor(minY))), y1 = std::min(clip.y1 - 1, int(std::ceil(maxY)));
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
            for (int x = a; x <= b; ++x) Surface::Blend(row[x], src, 255);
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
