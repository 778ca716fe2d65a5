/*
 * Draws small generated pictures into memory: a disc icon, a striped gradient and a triangle
 * marker. Each generator takes a zeroed buffer from Blank and fills it pixel by pixel through Put.
 * The icon and the picture take their colours from SeedColour, which depends only on its
 * arguments, so equal seeds repeat the same pixels.
 */
#include "engine/sdk/image.h"

#include <algorithm>
#include <cmath>

namespace engine::sdk {
namespace {
struct Rgb {
    uint8_t r, g, b;
};

// A pleasant colour per seed, spread around the hue circle.
Rgb SeedColour(uint32_t seed, float lightness) {
    // The unsigned product wraps, then gives a hue of 0 to 359 degrees, scaled to sectors 0 to 5.
    // Seed 1 gives 241 degrees, h = 4.02, sector 4: mostly blue.
    float h = float((seed * 2654435761u) % 360u) / 60.0f;
    float c = lightness, x = c * (1 - std::fabs(std::fmod(h, 2.0f) - 1));
    float r = 0, g = 0, b = 0;
    switch (int(h)) {
        case 0:
            r = c;
            g = x;
            break;
        case 1:
            r = x;
            g = c;
            break;
        case 2:
            g = c;
            b = x;
            break;
        case 3:
            g = x;
            b = c;
            break;
        case 4:
            r = x;
            b = c;
            break;
        default:
            r = c;
            b = x;
            break;
    }
    // Rounds to the nearest byte; the clamp comes first because the 0.15 lift below can push a
    // channel past 1.
    auto to8 = [](float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {to8(r + 0.15f), to8(g + 0.15f), to8(b + 0.15f)};
}

Image Blank(int w, int h) {
    Image img;
    img.width = std::max(0, w);
    img.height = std::max(0, h);
    // The cast comes first so the product is computed in size_t, not int.
    img.rgba.assign(size_t(img.width) * img.height * 4, 0);
    return img;
}

// Does no bounds check; callers must keep x and y inside the image.
void Put(Image& img, int x, int y, Rgb c, uint8_t a = 255) {
    size_t i = (size_t(y) * img.width + x) * 4;
    img.rgba[i] = c.r;
    img.rgba[i + 1] = c.g;
    img.rgba[i + 2] = c.b;
    img.rgba[i + 3] = a;
}
}  // namespace

uint32_t Image::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    size_t i = (size_t(y) * width + x) * 4;
    // Widened before shifting, since a byte promoted to int could overflow at 24 bits.
    return uint32_t(rgba[i]) << 24 | uint32_t(rgba[i + 1]) << 16 | uint32_t(rgba[i + 2]) << 8 |
           rgba[i + 3];
}

Image GenerateIcon(int size, uint32_t seed) {
    Image img = Blank(size, size);
    Rgb back = SeedColour(seed, 0.7f), front = SeedColour(seed + 3, 0.35f);
    float r = size * 0.32f, cx = size * 0.5f, cy = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            Put(img, x, y, dx * dx + dy * dy <= r * r ? front : back);
        }
    return img;
}

Image GeneratePicture(int width, int height, uint32_t seed) {
    Image img = Blank(width, height);
    Rgb a = SeedColour(seed, 0.75f), b = SeedColour(seed + 7, 0.4f);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            // Runs from 0 in the left column to 1 in the right; a picture one pixel wide would
            // otherwise divide by zero.
            float t = img.width > 1 ? float(x) / float(img.width - 1) : 0.0f;
            // Diagonal bands: x + y from 0 to 15 keeps full brightness, 16 to 31 is dimmed to 85%,
            // and so on.
            bool stripe = ((x + y) / 16) % 2 == 0;
            auto mix = [&](uint8_t p, uint8_t q) {
                float v = float(p) * (1 - t) + float(q) * t;
                return uint8_t(stripe ? v : v * 0.85f);
            };
            Put(img, x, y, {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)});
        }
    return img;
}

Image GenerateAdChoicesLogo(int size) {
    Image img = Blank(size, size);
    // A small right-pointing triangle on a light square, like the usual ad marker.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Near 0 in the middle rows, near 1 at the top and bottom. At size 20 a middle row
            // fills x = 5 to 16, the top row only x = 5.
            float fy = std::fabs(y + 0.5f - size * 0.5f) / (size * 0.5f);
            bool tri = x >= size / 4 && float(x - size / 4) <= (1 - fy) * size * 0.6f;
            Put(img, x, y, tri ? Rgb{40, 160, 220} : Rgb{240, 240, 240});
        }
    return img;
}

}  // namespace engine::sdk
