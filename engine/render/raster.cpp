#include "engine/render/raster.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Pixels inside all three edges at the row's pixel x (w stepped along the row).
inline bool InsideAll(const Setup& q, float w0, float w1, float w2) {
    return Inside(w0, q.tl0) && Inside(w1, q.tl1) && Inside(w2, q.tl2);
}

// One value over a span.
inline void FillSpan(uint32_t* p, int n, uint32_t v) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i vv = _mm_set1_epi32(int(v));
    for (; i + 4 <= n; i += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), vv);
#endif
    for (; i < n; ++i)
        p[i] = v;
}

// Whether every pixel of a span is opaque.
inline bool OpaqueSpan(const uint32_t* p, int n) {
    int i = 0;
    uint32_t all = 0xffffffffu;
#if defined(__SSE2__)
    __m128i acc = _mm_set1_epi32(-1);
    for (; i + 4 <= n; i += 4)
        acc = _mm_and_si128(acc, _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)));
    alignas(16) uint32_t lanes[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), acc);
    all = lanes[0] & lanes[1] & lanes[2] & lanes[3];
#endif
    for (; i < n; ++i)
        all &= p[i];
    return (all >> 24) == 255;
}

// One colour over a span of a row, the blend of each pixel as Surface::Blend does it.
void BlendSpan(uint32_t* p, int n, uint32_t src) {
    const uint32_t sa = src >> 24;
    if (sa == 0 || n <= 0) return;
    if (sa == 255) {
        FillSpan(p, n, src);
        return;
    }
    if (!OpaqueSpan(p, n)) {
        for (int i = 0; i < n; ++i)
            Surface::Blend(p[i], src);
        return;
    }
    // Every pixel opaque (the screen): per channel (s * sa + d * (255 - sa) + 128), divided by
    // 255 as (v + (v >> 8)) >> 8. Every step fits 16 bits, so lanes of 16 give the same.
    const uint32_t inv = 255 - sa;
    const uint32_t sr = (src & 0xffu) * sa + 0x80u, sg = ((src >> 8) & 0xffu) * sa + 0x80u,
                   sb = ((src >> 16) & 0xffu) * sa + 0x80u;
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i vinv = _mm_set1_epi16(short(inv));
    const __m128i vs =
        _mm_set_epi16(0, short(sb), short(sg), short(sr), 0, short(sb), short(sg), short(sr));
    const __m128i alpha = _mm_set1_epi32(int(0xff000000u));
    auto lerp = [&](__m128i d) {
        __m128i v = _mm_add_epi16(_mm_mullo_epi16(d, vinv), vs);
        return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
    };
    for (; i + 4 <= n; i += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i r =
            _mm_packus_epi16(lerp(_mm_unpacklo_epi8(d, zero)), lerp(_mm_unpackhi_epi8(d, zero)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), _mm_or_si128(r, alpha));
    }
#endif
    const uint32_t srb = sr | (sb << 16);
    for (; i < n; ++i) {
        const uint32_t d = p[i];
        uint32_t rb = srb + (d & 0x00ff00ffu) * inv;
        uint32_t g = sg + ((d >> 8) & 0xffu) * inv;
        rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
        g = ((g + (g >> 8)) >> 8) & 0xffu;
        p[i] = rb | (g << 8) | 0xff000000u;
    }
}

// The exponent of the lowest set bit of a normal float (f is a multiple of 2 to it); INT_MAX
// for zero, INT_MIN for what is not handled (subnormal, infinite, not a number).
inline int LowExp(float f) {
    const auto b = std::bit_cast<uint32_t>(f);
    const int e = int((b >> 23) & 0xffu);
    const uint32_t m = b & 0x7fffffu;
    if (e == 0) return m == 0 ? INT_MAX : INT_MIN;
    if (e == 255) return INT_MIN;
    return e - 150 + std::countr_zero(m | 0x800000u);
}

// The first pixel from x (xe + 1 at most) where an edge stepping down by d < 0 from w leaves,
// w stepped as the general loop steps it. When w and d are multiples of one power of two and
// every value on the way fits a float's 24 bits, each step is exact and the answer is worked
// out at once; otherwise stepped, or -1 when `quick` asks not to step.
inline int ExitOf(float w, float d, int x, int xe, bool quick = false) {
    if (d >= 0 || !(w > 0)) return d >= 0 && w > 0 ? xe + 1 : x;
    const int g = std::min(LowExp(w), LowExp(d));
    const double n = double(xe - x);
    const double last = double(w) + n * double(d);
    // 2 to the power g + 24: the bound below which multiples of 2^g are exact floats.
    const double limit =
        g >= -100 && g <= 100 ? std::bit_cast<double>(uint64_t(g + 24 + 1023) << 52) : 0.0;
    if (double(w) < limit && std::abs(last) < limit) {
        // The exact values w + k * d; the first k where one is not above zero.
        double k = std::max(0.0, std::ceil(double(w) / -double(d)));
        while (k > 0 && double(w) + (k - 1) * double(d) <= 0)
            k -= 1;
        while (double(w) + k * double(d) > 0)
            k += 1;
        return int(std::min(double(x) + k, double(xe) + 1));
    }
    if (quick) return -1;
    for (; x <= xe && w > 0; ++x, w += d) {
    }
    return x;
}

// Whether every texel of a row is the same.
inline bool UniformRow(const uint32_t* row, int n) {
    for (int i = 1; i < n; ++i)
        if (row[i] != row[0]) return false;
    return true;
}

// The texel index of u along a clamped row: truncation gives floor's result once clamped.
inline int ClampIndex(float f, int n) {
    return std::min(std::max(int(f), 0), n - 1);
}

// Untinted texels of one texel row, stored when opaque, from x up to `end` (when known) or
// while the edge `w` stays inside.
template <bool kEnd>
void TexelRun(uint32_t* row, const Sampler& tex, const uint32_t* texRow, int x, int xe, int end,
              float w, float d, float u, float du) {
    const float fw = tex.fw;
    const int n = tex.w;
    for (; kEnd ? x < end : (x <= xe && w > 0); ++x, w += d, u += du) {
        const uint32_t t = texRow[ClampIndex(u * fw, n)];
        const uint32_t a = t >> 24;
        if (a == 255) {
            row[x] = t;
        } else if (a != 0) {
            Surface::Blend(row[x], t);
        }
    }
}

// How many edges step down along the row, and the value and step of the last of them (a
// value that stays inside when none does). Such an edge goes up the surface, so it is never a
// top or left edge: it holds a pixel only at w > 0.
inline int Falling(const Setup& q, float w0, float w1, float w2, float& w, float& d) {
    const float d0 = q.dx[0], d1 = q.dx[1], d2 = q.dx[2];
    w = 1;
    d = 0;
    if (d0 < 0) w = w0, d = d0;
    if (d1 < 0) w = w1, d = d1;
    if (d2 < 0) w = w2, d = d2;
    return (d0 < 0) + (d1 < 0) + (d2 < 0);
}

// Notes the run plain drawing draws on this row (left as first > last when there is none);
// false when finding it takes stepping along the row and the probe is a quick one.
inline bool ProbeRow(const Setup& q, int x, int xe, float w0, float w1, float w2, int& first,
                     int& last, bool quick) {
    const float d0 = q.dx[0], d1 = q.dx[1], d2 = q.dx[2];
    for (; x <= xe; ++x, w0 += d0, w1 += d1, w2 += d2)
        if (InsideAll(q, w0, w1, w2)) break;
    if (x > xe) return true;
    float w, d;
    const int falling = Falling(q, w0, w1, w2, w, d);
    int e = x;
    if (falling <= 1) {
        e = ExitOf(w, d, x, xe, quick);
        if (e < 0) return false;
    } else {
        if (quick) return false;
        for (; e <= xe && InsideAll(q, w0, w1, w2); ++e, w0 += d0, w1 += d1, w2 += d2) {
        }
    }
    first = x;
    last = e - 1;
    return true;
}

// A row of a one-colour triangle without depth or stencil: the run inside the edges is found
// with the general loop's stepping, then drawn as a span (flat) or texel by texel.
template <int kTex>
void PlainRow(uint32_t* row, const Setup& q, const Sampler& tex, int x, int xe, float w0, float w1,
              float w2, float u, float v, uint32_t same) {
    const float d0 = q.dx[0], d1 = q.dx[1], d2 = q.dx[2];
    const float du = q.dudx, dv = q.dvdx;
    for (; x <= xe; ++x, w0 += d0, w1 += d1, w2 += d2, u += du, v += dv)
        if (InsideAll(q, w0, w1, w2)) break;
    if (x > xe) return;
    // A step of zero or more never takes w below where it was: an edge stepping up stays
    // inside, and the run ends where the one edge stepping down leaves.
    float w, d;
    const int falling = Falling(q, w0, w1, w2, w, d);
    if constexpr (kTex != 1) {
        int e = x;
        if (falling <= 1) {
            e = ExitOf(w, d, x, xe);
        } else {
            for (; e <= xe && InsideAll(q, w0, w1, w2); ++e, w0 += d0, w1 += d1, w2 += d2) {
            }
        }
        BlendSpan(row + x, e - x, same);
    } else if (dv == 0 && falling <= 1 && tex.w <= 2 * (xe - x) + 16 &&
               UniformRow(tex.Row(v), tex.w)) {
        // One texel however u steps (a gradient across the other way, a transparent margin).
        const uint32_t t = *tex.Row(v);
        if ((t >> 24) == 0) return;
        BlendSpan(row + x, ExitOf(w, d, x, xe) - x, Modulate(t, same));
    } else if (dv == 0 && same == 0xffffffffu && !tex.repeat && falling <= 1) {
        const uint32_t* texRow = tex.Row(v);
        if (const int end = ExitOf(w, d, x, xe, true); end >= 0) {
            TexelRun<true>(row, tex, texRow, x, xe, end, w, d, u, du);
        } else {
            TexelRun<false>(row, tex, texRow, x, xe, 0, w, d, u, du);
        }
    } else {
        const uint32_t* texRow = dv == 0 ? tex.Row(v) : nullptr;
        for (; x <= xe && InsideAll(q, w0, w1, w2);
             ++x, w0 += d0, w1 += d1, w2 += d2, u += du, v += dv) {
            const uint32_t t = texRow ? tex.At(texRow, u) : tex(u, v);
            if ((t >> 24) == 0) continue;
            Surface::Blend(row[x], Modulate(t, same));
        }
    }
}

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
        if constexpr (kSame && kPlain && !kProbe) {
            PlainRow<kTex>(row, q, tex, xs, xe, w0, w1, w2, u, v, same);
            continue;
        }
        if constexpr (kSame && kPlain && kProbe) {
            // The run PlainRow draws.
            raster::RowSpans& p = *q.probe;
            const size_t i = size_t(y - p.y0);
            if (!ProbeRow(q, xs, xe, w0, w1, w2, p.first[i], p.last[i], p.quick)) {
                p.gaveUp = true;
                return;
            }
            continue;
        }
        // A step of exactly zero leaves v as it is: the whole run reads one texel row.
        const uint32_t* texRow = kTex == 1 && q.dvdx == 0 ? tex.Row(v) : nullptr;
        bool entered = false;
        for (int x = xs; x <= xe;
             ++x, w0 += dx[0], w1 += dx[1], w2 += dx[2], u += q.dudx, v += q.dvdx, z += q.dzdx) {
            if (!Inside(w0, q.tl0) || !Inside(w1, q.tl1) || !Inside(w2, q.tl2)) {
                if (entered) break;  // a triangle's row is one run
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
        r.stored = t->storedPixelCount();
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
        FillSpan(s.Row(y) + r.x0, r.x1 - r.x0, p);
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
