#pragma once
// A software drawing target: straight-alpha RGBA8 pixels with an optional stencil and depth
// buffer. Drawing coordinates are pixels with the origin at the bottom-left, y up.
#include <cstdint>
#include <vector>

#include "engine/core/image.h"
#include "engine/core/math.h"

namespace engine {

class RasterQueue;

struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // half-open, bottom-left origin
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    PixelRect Intersect(const PixelRect& o) const;
};

class Surface {
  public:
    Surface() = default;
    Surface(int width, int height) { Resize(width, height); }
    void Resize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    void Clear(Color c);
    void ClearDepth();
    void ClearStencil(uint8_t v = 0);

    // Row 0 of the storage is the top row (as in Image).
    uint32_t* Row(int yFromBottom) {
        return pixels_.data() + size_t(height_ - 1 - yFromBottom) * width_;
    }
    uint8_t* StencilRow(int yFromBottom);
    float* DepthRow(int yFromBottom);
    bool hasStencil() const { return !stencil_.empty(); }

    Color GetPixel(int x, int y) const;  // bottom-left origin
    void SetPixel(int x, int y, Color c);
    // Blends one pixel (straight alpha, source over).
    static inline void Blend(uint32_t& dst, uint32_t srcRgba);
    static void BlendSlow(uint32_t& dst, uint32_t srcRgba, uint32_t sa);

    Image ToImage() const;
    void FromImage(const Image& img);
    const std::vector<uint32_t>& pixels() const { return pixels_; }

    // Drawing state used by the rasteriser.
    PixelRect clip;
    enum class StencilOp { None, Write, TestInside, TestOutside };
    StencilOp stencilOp = StencilOp::None;
    uint8_t stencilRef = 1;
    bool depthTest = false;
    // While set, the rasteriser records what is drawn here instead of drawing it.
    RasterQueue* queue = nullptr;

  private:
    int width_ = 0, height_ = 0;
    std::vector<uint32_t> pixels_;  // packed R | G<<8 | B<<16 | A<<24
    std::vector<uint8_t> stencil_;
    std::vector<float> depth_;
};

uint32_t PackColor(Color c);
Color UnpackColor(uint32_t p);
// Packed pixels, rows top first, as an Image of that size.
Image PackedToImage(int width, int height, const std::vector<uint32_t>& pixels);

inline void Surface::Blend(uint32_t& dst, uint32_t src) {
    uint32_t sa = src >> 24;
    if (sa == 0) return;
    if (sa == 255) {
        dst = src;
        return;
    }
    if ((dst >> 24) != 255) {
        BlendSlow(dst, src, sa);
        return;
    }
    // Opaque destination (the screen): a plain lerp, two channels at a time.
    uint32_t inv = 255 - sa;
    uint32_t rb = ((src & 0x00ff00ffu) * sa + (dst & 0x00ff00ffu) * inv + 0x00800080u);
    uint32_t g = (((src >> 8) & 0xffu) * sa + ((dst >> 8) & 0xffu) * inv + 0x80u);
    rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    g = ((g + (g >> 8)) >> 8) & 0xffu;
    dst = rb | (g << 8) | 0xff000000u;
}

}  // namespace engine
