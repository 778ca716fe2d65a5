#pragma once
// Renders the current frame (cameras and canvases, layout settled) into a picture, headless or
// not; tests read its pixels or save it as PNG.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/image.h"

namespace engine {

class Screenshot {
  public:
    // width 0: the logical screen size. height 0: keeps the screen's aspect.
    static Image Capture(int width = 0, int height = 0);
    static std::vector<uint8_t> CapturePng(int width = 0, int height = 0);
    static bool Save(const std::filesystem::path& file, int width = 0, int height = 0);
};

// Pixel of an Image with the origin at the bottom-left (as screen points are).
struct ImagePixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const ImagePixel&) const = default;
};
ImagePixel PixelAt(const Image& img, int x, int yFromBottom);

}  // namespace engine
