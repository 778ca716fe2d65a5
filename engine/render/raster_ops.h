#pragma once
// The rasteriser's drawing with its state passed in rather than read from the surface, so a
// recorded frame can be played back band by band on worker threads. Nothing here touches the
// engine: only the surface's buffers and the texel pointers taken when the draw was recorded.
#include <span>
#include <vector>

#include "engine/render/raster.h"

namespace engine::raster {

struct State {
    PixelRect clip;
    Surface::StencilOp op = Surface::StencilOp::None;
    uint8_t ref = 1;
    bool depth = false;
    bool plain() const { return !depth && op == Surface::StencilOp::None; }
    // The surface's drawing state, the clip kept inside the surface.
    static State Of(const Surface& s);
};

// A texture as the pixel loops read it (the pixel array is fetched on the main thread).
struct TexRef {
    const uint32_t* px = nullptr;
    const uint32_t* rowStarts = nullptr;  // shared rows: where each row starts in px
    size_t stored = 0;                    // texels at px (fewer than w * h when rows are shared)
    int w = 1, h = 1;
    bool repeat = false;
    bool present = false;
    bool flat = false;
    uint32_t flatPixel = 0;
    static TexRef Of(const Texture2D* t);
};

// Per row of a probed triangle: the first and last pixel it would draw (first > last: none).
// A quick probe gives up on a row it would have to step along.
struct RowSpans {
    int y0 = 0;
    std::vector<int> first, last;
    bool quick = false;
    bool gaveUp = false;
};

// Draws, or with `probe` only reports the pixels it would draw, row by row.
void Triangle(Surface& s, const State& st, const RasterVertex& a, const RasterVertex& b,
              const RasterVertex& c, const TexRef& tex, RowSpans* probe = nullptr);
void Polygon(Surface& s, const PixelRect& clip, std::span<const Vec2> points, uint32_t color);
void Fill(Surface& s, const PixelRect& r, uint32_t packed);
// Rows y0..y1-1 of the depth or stencil buffer (allocated beforehand).
void ClearDepthRows(Surface& s, int y0, int y1);
void ClearStencilRows(Surface& s, int y0, int y1, uint8_t v);

}  // namespace engine::raster
