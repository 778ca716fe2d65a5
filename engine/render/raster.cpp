#include "engine/render/raster.h"

#include <algorithm>
#include <cmath>

#include "engine/render/raster_ops.h"
#include "engine/render/raster_queue.h"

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

// floor() for values well inside the int range, without the library call.
inline int FloorInt(float f) {
    int i = int(f);
    return i - (f < float(i));
}

inline uint32_t Mul(uint32_t a, uint32_t b) {
    return (a * b + 127) / 255;
}

inline uint32_t Modulate(uint32_t t, uint32_t c) {
    if (c == 0xffffffffu) return t;
    return Mul(t & 0xff, c & 0xff) | (Mul((t >> 8) & 0xff, (c >> 8) & 0xff) << 8) |
           (Mul((t >> 16) & 0xff, (c >> 16) & 0xff) << 16) | (Mul(t >> 24, c >> 24) << 24);
}

// Texel lookup with the texture's size and wrap hoisted out of the pixel loop.
struct Sampler {
    const uint32_t* px = nullptr;
    const uint32_t* rowStarts = nullptr;
    int w = 1, h = 1;
    float fw = 1, fh = 1;
    bool repeat = false;
    explicit Sampler(const raster::TexRef& t) {
        if (!t.px) return;
        px = t.px;
        rowStarts = t.rowStarts;
        w = t.w;
        h = t.h;
        fw = float(w);
        fh = float(h);
        repeat = t.repeat;
    }
    static int Wrap(int i, int n, bool repeat) {
        if (repeat) {
            i %= n;
            return i < 0 ? i + n : i;
        }
        return i < 0 ? 0 : (i >= n ? n - 1 : i);
    }
    // The texel row of v, then the texel of u in it.
    const uint32_t* Row(float v) const {
        const size_t i = size_t(Wrap(FloorInt((1.0f - v) * fh), h, repeat));
        return px + (rowStarts ? rowStarts[i] : i * size_t(w));
    }
    uint32_t At(const uint32_t* row, float u) const {
        return row[Wrap(FloorInt(u * fw), w, repeat)];
    }
    uint32_t operator()(float u, float v) const { return At(Row(v), u); }
};

// Everything a row of the triangle needs; the pixel loop is specialised on what varies.
struct Setup {
    const RasterVertex *a, *b, *c;
    float inv;
    bool tl0, tl1, tl2;
    float dx[3];
    float dudx, dvdx, dzdx;
    uint32_t flat;     // the colour when the three corners share it
    uint32_t flatTex;  // the texel of a one-colour texture
    Surface::StencilOp op;
    uint8_t ref;
    bool depth;
    raster::RowSpans* probe;
};

// kTex: sample the texture; kSame: one colour for the whole triangle; kPlain: no depth or
// stencil; kProbe: note the pixels instead of drawing them. The arithmetic is the same in every
// variant, so they draw the same pixels.
template <int kTex, bool kSame, bool kPlain, bool kProbe = false>
void Rows(Surface& s, const Setup& q, const Sampler& tex, int x0, int x1, int y0, int y1) {
    const RasterVertex& a = *q.a;
    const RasterVertex& b = *q.b;
    const RasterVertex& c = *q.c;
    const float* dx = q.dx;
    const float inv = q.inv;
    const auto op = q.op;
    const uint8_t ref = q.ref;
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
        uint8_t* st = !kPlain && op != Surface::StencilOp::None ? s.StencilRow(y) : nullptr;
        float* dr = !kPlain && q.depth ? s.DepthRow(y) : nullptr;
        const uint32_t same = kTex == 2 ? Modulate(q.flatTex, q.flat) : q.flat;
        // A step of exactly zero leaves v as it is: the whole run reads one texel row.
        const uint32_t* texRow = kTex == 1 && q.dvdx == 0 ? tex.Row(v) : nullptr;
        bool entered = false;
        for (int x = xs; x <= xe;
             ++x, w0 += dx[0], w1 += dx[1], w2 += dx[2], u += q.dudx, v += q.dvdx, z += q.dzdx) {
            if (!Inside(w0, q.tl0) || !Inside(w1, q.tl1) || !Inside(w2, q.tl2)) {
                if (entered) break;  // a triangle's row is one run
                continue;
            }
            if constexpr (kProbe) {
                const size_t i = size_t(y - q.probe->y0);
                if (!entered) q.probe->first[i] = x;
                q.probe->last[i] = x;
                entered = true;
                continue;
            }
            entered = true;
            if constexpr (!kPlain) {
                if (dr) {
                    if (z >= dr[x]) continue;
                    dr[x] = z;
                }
                if (st) {
                    if (op == Surface::StencilOp::TestInside && st[x] != ref) continue;
                    if (op == Surface::StencilOp::TestOutside && st[x] == ref) continue;
                }
            }
            uint32_t src;
            if constexpr (kSame) {
                src = same;
            } else {
                float k0 = w0 * inv, k1 = w1 * inv, k2 = w2 * inv;
                uint32_t col = PackColor(a.color * k0 + b.color * k1 + c.color * k2);
                src = kTex == 2 ? Modulate(q.flatTex, col) : col;
            }
            if constexpr (kTex == 1) {
                const uint32_t t = texRow ? tex.At(texRow, u) : tex(u, v);
                if ((t >> 24) == 0 && kPlain) continue;  // modulated, still fully transparent
                src = Modulate(t, src);
            }
            if constexpr (!kPlain) {
                if (op == Surface::StencilOp::Write) {
                    if ((src >> 24) > 25) st[x] = ref;  // alpha cut-off of masks
                    continue;
                }
            }
            Surface::Blend(row[x], src);
        }
    }
}

template <int kTex>
void RowsFor(bool same, bool plain, Surface& s, const Setup& q, const Sampler& tex, int x0, int x1,
             int y0, int y1) {
    if (q.probe) {
        // Only a one-colour triangle without depth or stencil is probed (it may cover what lies
        // under it); anything else reports no pixels.
        if constexpr (kTex != 1)
            if (same && plain) Rows<kTex, true, true, true>(s, q, tex, x0, x1, y0, y1);
        return;
    }
    if (same) {
        plain ? Rows<kTex, true, true>(s, q, tex, x0, x1, y0, y1)
              : Rows<kTex, true, false>(s, q, tex, x0, x1, y0, y1);
    } else {
        plain ? Rows<kTex, false, true>(s, q, tex, x0, x1, y0, y1)
              : Rows<kTex, false, false>(s, q, tex, x0, x1, y0, y1);
    }
}

}  // namespace

namespace raster {

State State::Of(const Surface& s) {
    State st;
    st.clip = s.clip.Intersect({0, 0, s.width(), s.height()});
    st.op = s.stencilOp;
    st.ref = s.stencilRef;
    st.depth = s.depthTest;
    return st;
}

TexRef TexRef::Of(const Texture2D* t) {
    TexRef r;
    if (!t) return r;
    r.present = true;
    r.w = t->width();
    r.h = t->height();
    r.repeat = t->wrapMode == TextureWrapMode::Repeat;
    r.flat = t->isFlat();
    r.flatPixel = t->flatPixel();
    if (!r.flat) {
        r.px = t->storedPixels();
        r.rowStarts = t->rowStarts();
    }
    return r;
}

void Triangle(Surface& s, const State& st, const RasterVertex& a, const RasterVertex& b0,
              const RasterVertex& c0, const TexRef& tex, RowSpans* probe) {
    const bool plain = st.plain();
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
    const PixelRect& clip = st.clip;
    int x0 = std::max(clip.x0, int(std::floor(std::min({a.pos.x, b.pos.x, c.pos.x}))));
    int x1 = std::min(clip.x1 - 1, int(std::ceil(std::max({a.pos.x, b.pos.x, c.pos.x}))));
    int y0 = std::max(clip.y0, int(std::floor(std::min({a.pos.y, b.pos.y, c.pos.y}))));
    int y1 = std::min(clip.y1 - 1, int(std::ceil(std::max({a.pos.y, b.pos.y, c.pos.y}))));
    if (x0 > x1 || y0 > y1) return;

    // Edge functions: w0 opposite a (edge b->c), w1 opposite b (c->a), w2 opposite c (a->b).
    Setup q;
    q.a = &a;
    q.b = &b;
    q.c = &c;
    q.inv = 1.0f / area;
    q.tl0 = TopLeft(b.pos, c.pos);
    q.tl1 = TopLeft(c.pos, a.pos);
    q.tl2 = TopLeft(a.pos, b.pos);
    q.dx[0] = -(c.pos.y - b.pos.y);
    q.dx[1] = -(a.pos.y - c.pos.y);
    q.dx[2] = -(b.pos.y - a.pos.y);
    const bool sameColor = a.color == b.color && a.color == c.color;
    q.flat = PackColor(a.color);
    // Interpolants as planes over x: value = row start + step * (x - x0).
    auto plane = [&](float va, float vb, float vc) {
        return (va * q.dx[0] + vb * q.dx[1] + vc * q.dx[2]) * q.inv;
    };
    q.dudx = plane(a.uv.x, b.uv.x, c.uv.x);
    q.dvdx = plane(a.uv.y, b.uv.y, c.uv.y);
    q.dzdx = plane(a.depth, b.depth, c.depth);
    q.op = st.op;
    q.ref = st.ref;
    q.depth = st.depth;
    q.flatTex = 0;
    q.probe = probe;
    if (tex.present && tex.flat) {
        q.flatTex = tex.flatPixel;
        RowsFor<2>(sameColor, plain, s, q, Sampler(TexRef{}), x0, x1, y0, y1);
    } else if (tex.present) {
        RowsFor<1>(sameColor, plain, s, q, Sampler(tex), x0, x1, y0, y1);
    } else {
        RowsFor<0>(sameColor, plain, s, q, Sampler(TexRef{}), x0, x1, y0, y1);
    }
}

void Polygon(Surface& s, const PixelRect& clip, std::span<const Vec2> pts, uint32_t src) {
    if (pts.size() < 3) return;
    float minY = pts[0].y, maxY = pts[0].y;
    for (Vec2 p : pts) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    int y0 = std::max(clip.y0, int(std::floor(minY))),
        y1 = std::min(clip.y1 - 1, int(std::ceil(maxY)));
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

void Fill(Surface& s, const PixelRect& rect, uint32_t p) {
    PixelRect r = rect.Intersect({0, 0, s.width(), s.height()});
    for (int y = r.y0; y < r.y1; ++y)
        std::fill(s.Row(y) + r.x0, s.Row(y) + r.x1, p);
}

void ClearDepthRows(Surface& s, int y0, int y1) {
    for (int y = std::max(0, y0); y < std::min(s.height(), y1); ++y)
        std::fill(s.DepthRow(y), s.DepthRow(y) + s.width(), 1e30f);
}

void ClearStencilRows(Surface& s, int y0, int y1, uint8_t v) {
    for (int y = std::max(0, y0); y < std::min(s.height(), y1); ++y)
        std::fill(s.StencilRow(y), s.StencilRow(y) + s.width(), v);
}

}  // namespace raster

void Raster::Triangle(Surface& s, const RasterVertex& a, const RasterVertex& b,
                      const RasterVertex& c, const Texture2D* tex) {
    const raster::State st = raster::State::Of(s);
    // Nothing to see: every corner fully transparent (masks and depth still need their writes).
    if (!st.depth && st.op != Surface::StencilOp::Write && (PackColor(a.color) >> 24) == 0 &&
        (PackColor(b.color) >> 24) == 0 && (PackColor(c.color) >> 24) == 0)
        return;
    if (s.queue) {
        s.queue->AddTriangle(s, st, a, b, c, tex);
        return;
    }
    raster::Triangle(s, st, a, b, c, raster::TexRef::Of(tex));
}

void Raster::Quad(Surface& s, const RasterVertex v[4], const Texture2D* tex) {
    Triangle(s, v[0], v[1], v[2], tex);
    Triangle(s, v[0], v[2], v[3], tex);
}

void Raster::Polygon(Surface& s, std::span<const Vec2> pts, Color color) {
    if (pts.size() < 3) return;
    const PixelRect clip = s.clip.Intersect({0, 0, s.width(), s.height()});
    if (s.queue) {
        s.queue->AddPolygon(clip, pts, PackColor(color));
        return;
    }
    raster::Polygon(s, clip, pts, PackColor(color));
}

void Raster::Fill(Surface& s, PixelRect r, Color c) {
    if (s.queue) {
        s.queue->AddFill(r, PackColor(c));
        return;
    }
    raster::Fill(s, r, PackColor(c));
}

void Raster::ClearDepth(Surface& s) {
    if (s.queue) {
        s.DepthRow(0);  // allocated here, not on a worker
        s.queue->AddClearDepth();
        return;
    }
    s.ClearDepth();
}

void Raster::ClearStencil(Surface& s, uint8_t v) {
    if (s.queue) {
        s.StencilRow(0);
        s.queue->AddClearStencil(v);
        return;
    }
    s.ClearStencil(v);
}

void Raster::Line(Surface& s, Vec2 a, Vec2 b, float width, Color ca, Color cb) {
    Vec2 d = (b - a).Normalized();
    if (d.SqrLength() == 0) return;
    Vec2 n{-d.y * width * 0.5f, d.x * width * 0.5f};
    RasterVertex v[4] = {{a + n, {}, ca}, {b + n, {}, cb}, {b - n, {}, cb}, {a - n, {}, ca}};
    Quad(s, v);
}

}  // namespace engine
