#pragma once
// A picture an SDK hands over as a texture (native-ad icons and images): RGBA, 8 bits per
// channel, rows from the top. The renderer wraps it in a texture.
#include <cstdint>
#include <vector>

namespace engine::sdk {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes

    bool Empty() const { return width <= 0 || height <= 0; }
    // The pixel at (x, y) from the top-left; {0,0,0,0} outside.
    uint32_t PixelAt(int x, int y) const;  // 0xRRGGBBAA
};

// Generated stand-in art; the same seed gives the same picture.
Image GenerateIcon(int size, uint32_t seed);
Image GeneratePicture(int width, int height, uint32_t seed);
Image GenerateAdChoicesLogo(int size);

}  // namespace engine::sdk
