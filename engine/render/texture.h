#pragma once
// Textures: pictures the renderer samples (generated or read back from a render texture) and
// render targets a camera draws into.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/image.h"
#include "engine/core/math.h"
#include "engine/render/surface.h"

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Clamp, Repeat };

// Shared ownership lets a recorded frame keep a texture alive until it is drawn.
class Texture2D : public std::enable_shared_from_this<Texture2D> {
  public:
    Texture2D(int width, int height);
    explicit Texture2D(const Image& image);
    // Every pixel the same: one stored pixel until something writes or reads the pixel array.
    static std::shared_ptr<Texture2D> Flat(int width, int height, uint32_t packed);
    int width() const { return width_; }
    int height() const { return height_; }

    // Pixel access with the origin at the bottom-left.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    void SetPixels(const std::vector<Color>& colors);  // bottom row first
    // Copies `source` (bottom-left origin) of the active render texture to (destX, destY).
    void ReadPixels(Rect source, int destX, int destY);
    void Apply() { ++version_; }
    std::vector<uint8_t> EncodeToPNG() const;
    Image ToImage() const;

    FilterMode filterMode = FilterMode::Point;
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;
    std::string name;

    // Rows top to bottom, packed as in Surface.
    const uint32_t* data() const {
        Expand();
        return pixels_.data();
    }
    uint32_t* mutableData() {
        Expand();
        return pixels_.data();
    }
    bool isFlat() const { return flat_; }
    // Where each row (top to bottom) starts in storedPixels(); null when rows are not shared.
    const uint32_t* rowStarts() const { return rowStart_.empty() ? nullptr : rowStart_.data(); }
    const uint32_t* storedPixels() const { return pixels_.data(); }
    size_t storedPixelCount() const { return flat_ ? 1 : pixels_.size(); }
    uint32_t flatPixel() const { return flatPixel_; }
    uint64_t version() const { return version_; }

  private:
    friend class TextureRows;
    void Expand() const;
    std::vector<uint32_t> AllPixels() const;  // rows top to bottom, none shared

    int width_ = 0, height_ = 0;
    mutable std::vector<uint32_t> pixels_;
    mutable std::vector<uint32_t> rowStart_;
    mutable bool flat_ = false;
    uint32_t flatPixel_ = 0;
    uint64_t version_ = 1;
};
using Texture2DPtr = std::shared_ptr<Texture2D>;

// A picture drawn row by row, top to bottom, keeping a row like the one above it once, as
// shapes with straight sides have many (such a texture is read-only until something writes or
// reads its pixel array).
class TextureRows {
  public:
    TextureRows(int width, int height);
    // The next row to draw, all clear.
    uint32_t* Row();
    Texture2DPtr Finish();

  private:
    void Keep();
    int width_, height_, drawn_ = 0;
    std::vector<uint32_t> kept_, starts_;
    std::vector<uint32_t> row_;
};

class RenderTexture {
  public:
    RenderTexture(int width, int height, int depthBits = 24);
    int width() const { return surface_.width(); }
    int height() const { return surface_.height(); }
    int depth() const { return depthBits_; }
    Surface& surface() { return surface_; }
    const Surface& surface() const { return surface_; }
    // A copy of the current contents.
    Image ToImage() const { return surface_.ToImage(); }
    std::vector<uint8_t> EncodeToPNG() const;
    void Release() {}

    // The render texture ReadPixels copies from (null: the last rendered screen frame).
    static std::shared_ptr<RenderTexture> active;

  private:
    Surface surface_;
    int depthBits_;
};
using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace engine
