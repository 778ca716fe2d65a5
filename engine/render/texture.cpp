/*
 * Keeps texture pixels in one of three forms: a full array, a single flat colour, or distinct rows
 * with a start offset for each row. Reads work on any form, while writes call Expand first to get
 * the full array. TextureRows builds the row form from top to bottom, storing a run of equal rows
 * once. RenderTexture wraps a Surface, and ReadPixels copies from the active one or else from the
 * screen.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/png.h"
#include "engine/render/render_service.h"

namespace engine {

// An owning pointer, so a render texture stays alive while it is active.
std::shared_ptr<RenderTexture> RenderTexture::active;

Texture2D::Texture2D(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(size_t(width_) * height_, 0) {}

Texture2D::Texture2D(const Image& image) : Texture2D(image.width, image.height) {
    // An image whose data doesn't match its size leaves the pixels zeroed.
    if (image.rgba.size() == pixels_.size() * 4)
        std::memcpy(pixels_.data(), image.rgba.data(), image.rgba.size());
}

std::shared_ptr<Texture2D> Texture2D::Flat(int width, int height, uint32_t packed) {
    // Starts as 1x1 so that the full size is never allocated, then drops even that pixel.
    auto t = std::make_shared<Texture2D>(1, 1);
    t->width_ = std::max(1, width);
    t->height_ = std::max(1, height);
    t->flat_ = true;
    t->flatPixel_ = packed;
    t->pixels_.clear();
    t->pixels_.shrink_to_fit();
    return t;
}

std::vector<uint32_t> Texture2D::AllPixels() const {
    if (flat_) return std::vector<uint32_t>(size_t(width_) * height_, flatPixel_);
    if (rowStart_.empty()) return pixels_;
    std::vector<uint32_t> full(size_t(width_) * height_);
    for (int y = 0; y < height_; ++y)
        std::copy_n(pixels_.data() + rowStart_[size_t(y)], width_,
                    full.data() + size_t(y) * width_);
    return full;
}

void Texture2D::Expand() const {
    if (!flat_ && rowStart_.empty()) return;
    // AllPixels reads flat_ and rowStart_, so they can be reset only after it has run. Pointers
    // into the old pixel storage are invalid afterwards.
    pixels_ = AllPixels();
    flat_ = false;
    rowStart_.clear();
    rowStart_.shrink_to_fit();
}

Color Texture2D::GetPixel(int x, int y) const {
    if (flat_) return UnpackColor(flatPixel_);
    // Reads outside the texture return the nearest edge pixel, whereas SetPixel ignores such
    // positions.
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const size_t row = size_t(height_ - 1 - y);
    return UnpackColor(pixels_[(rowStart_.empty() ? row * width_ : rowStart_[row]) + x]);
}

void Texture2D::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Expand();
    pixels_[size_t(height_ - 1 - y) * width_ + x] = PackColor(c);
}

void Texture2D::SetPixels(const std::vector<Color>& colors) {
    // Must come before the size check: a flat texture holds no pixels and a row-shared one holds
    // too few. Colours are expected bottom row first.
    Expand();
    if (colors.size() != pixels_.size()) {
        Log::Errorf("Texture2D::SetPixels: ", colors.size(), " colours for ", pixels_.size(),
                    " pixels");
        return;
    }
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            SetPixel(x, y, colors[size_t(y) * width_ + x]);
}

void Texture2D::ReadPixels(Rect src, int dx, int dy) {
    const Surface* s = nullptr;
    if (RenderTexture::active) {
        s = &RenderTexture::active->surface();
    } else if (auto* rs = RenderService::Find()) {
        s = &rs->screenSurface();
    }
    if (!s || s->width() == 0) {
        Log::Warning("Texture2D::ReadPixels: nothing has been rendered to read from");
        return;
    }
    Expand();
    int sx0 = int(src.x), sy0 = int(src.y);
    int w = int(src.width), h = int(src.height);
    for (int y = 0; y < h; ++y) {
        int sy = sy0 + y, ty = dy + y;
        // Source and target are clipped separately, so parts outside either one leave the existing
        // pixels untouched.
        if (sy < 0 || sy >= s->height() || ty < 0 || ty >= height_) continue;
        for (int x = 0; x < w; ++x) {
            int sx = sx0 + x, tx = dx + x;
            if (sx < 0 || sx >= s->width() || tx < 0 || tx >= width_) continue;
            pixels_[size_t(height_ - 1 - ty) * width_ + tx] =
                s->pixels()[size_t(s->height() - 1 - sy) * s->width() + sx];
        }
    }
}

Image Texture2D::ToImage() const {
    // Compact forms need a temporary full copy; a full array is passed on directly.
    if (flat_ || !rowStart_.empty()) return PackedToImage(width_, height_, AllPixels());
    return PackedToImage(width_, height_, pixels_);
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
    return Png::Encode(ToImage());
}

TextureRows::TextureRows(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)), row_(size_t(width_)) {
    starts_.reserve(size_t(height_));
}

uint32_t* TextureRows::Row() {
    // Each call hands out the same buffer, so the previous row is stored first and then cleared.
    // The caller must finish a row before asking for the next.
    if (drawn_ > 0) Keep();
    ++drawn_;
    std::fill(row_.begin(), row_.end(), 0u);
    return row_.data();
}

void TextureRows::Keep() {
    if (int(starts_.size()) >= height_) return;  // drawn past the last row: not kept
    const size_t w = row_.size();
    // Only the last stored row is compared. With width 4, rows A, A, B store 8 pixels with starts
    // 0, 0, 4; an A after that would be stored again.
    if (kept_.empty() || !std::equal(row_.begin(), row_.end(), kept_.end() - ptrdiff_t(w)))
        kept_.insert(kept_.end(), row_.begin(), row_.end());
    starts_.push_back(uint32_t(kept_.size() - w));
}

Texture2DPtr TextureRows::Finish() {
    if (drawn_ > 0) Keep();
    // Clear rows also share storage, so a long undrawn bottom adds at most one row.
    while (int(starts_.size()) < height_) {  // rows never drawn are clear
        std::fill(row_.begin(), row_.end(), 0u);
        Keep();
    }
    auto t = std::make_shared<Texture2D>(1, 1);
    t->width_ = width_;
    t->height_ = height_;
    kept_.shrink_to_fit();
    t->pixels_ = std::move(kept_);
    // Offsets are needed only when rows were shared. Otherwise the rows lie in sequence, and an
    // empty rowStart_ marks the full form. The stored rows are moved out, so a builder serves for
    // one texture.
    if (t->pixels_.size() < size_t(width_) * height_) t->rowStart_ = std::move(starts_);
    return t;
}

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : surface_(std::max(1, width), std::max(1, height)), depthBits_(depthBits) {}

std::vector<uint8_t> RenderTexture::EncodeToPNG() const {
    return Png::Encode(surface_.ToImage());
}

}  // namespace engine
