/*
 * Holds the pixel, stencil and depth storage of a software drawing target and converts colours
 * between floats and packed 32-bit values. Rows are stored top first while coordinates count from
 * the bottom, hence the height - 1 - y in each lookup. Stencil and depth stay unallocated until
 * they are first cleared or a row of them is asked for.
 */
#include "engine/render/surface.h"

#include <algorithm>
#include <cstring>

namespace engine {

// Rectangles that don't overlap give x1 below x0 or y1 below y0, which empty() reports.
PixelRect PixelRect::Intersect(const PixelRect& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

uint32_t PackColor(Color c) {
    // Adding 0.5 rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128.
    auto q = [](float v) { return uint32_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return q(c.r) | (q(c.g) << 8) | (q(c.b) << 16) | (q(c.a) << 24);
}

Color UnpackColor(uint32_t p) {
    return Color::RGBA8(uint8_t(p), uint8_t(p >> 8), uint8_t(p >> 16), uint8_t(p >> 24));
}

void Surface::Resize(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    pixels_.assign(size_t(width_) * height_, 0);
    // Buffers already in use must follow the new size; unused ones stay empty. Pixels are zeroed
    // and the clip goes back to the full area.
    if (!stencil_.empty()) stencil_.assign(pixels_.size(), 0);
    if (!depth_.empty()) depth_.assign(pixels_.size(), 1e30f);
    clip = {0, 0, width_, height_};
}

void Surface::Clear(Color c) {
    std::fill(pixels_.begin(), pixels_.end(), PackColor(c));
}
void Surface::ClearDepth() {
    depth_.assign(pixels_.size(), 1e30f);
}
void Surface::ClearStencil(uint8_t v) {
    stencil_.assign(pixels_.size(), v);
}

uint8_t* Surface::StencilRow(int y) {
    if (stencil_.empty()) stencil_.assign(pixels_.size(), 0);
    return stencil_.data() + size_t(height_ - 1 - y) * width_;
}

float* Surface::DepthRow(int y) {
    if (depth_.empty()) depth_.assign(pixels_.size(), 1e30f);
    return depth_.data() + size_t(height_ - 1 - y) * width_;
}

Color Surface::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    return UnpackColor(pixels_[size_t(height_ - 1 - y) * width_ + x]);
}

void Surface::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[size_t(height_ - 1 - y) * width_ + x] = PackColor(c);
}

void Surface::BlendSlow(uint32_t& dst, uint32_t src, uint32_t sa) {
    // Translucent destination (render textures cleared to clear): the full "over" operator.
    uint32_t da = dst >> 24;
    // The destination counts only where the source lets it through. Source alpha 128 over
    // destination alpha 128 gives dw = 63 and oa = 191; a red of 255 over 0 then becomes 171, as
    // dividing by oa keeps the colour straight rather than premultiplied.
    uint32_t dw = da * (255 - sa) / 255;
    uint32_t oa = sa + dw;
    if (oa == 0) {
        dst = 0;
        return;
    }
    auto ch = [&](int shift) {
        return (((src >> shift) & 0xff) * sa + ((dst >> shift) & 0xff) * dw + oa / 2) / oa;
    };
    dst = ch(0) | (ch(8) << 8) | (ch(16) << 16) | (oa << 24);
}

Image PackedToImage(int width, int height, const std::vector<uint32_t>& pixels) {
    Image img;
    img.width = width;
    img.height = height;
    img.rgba.resize(pixels.size() * 4);
    // The raw copy relies on a little-endian machine, where the packed value lies in memory as R,
    // G, B, A.
    std::memcpy(img.rgba.data(), pixels.data(), img.rgba.size());
    return img;
}

Image Surface::ToImage() const {
    return PackedToImage(width_, height_, pixels_);
}

void Surface::FromImage(const Image& img) {
    Resize(img.width, img.height);
    // On a size mismatch the surface keeps the new dimensions with zeroed pixels.
    if (img.rgba.size() == pixels_.size() * 4)
        std::memcpy(pixels_.data(), img.rgba.data(), img.rgba.size());
}

}  // namespace engine
