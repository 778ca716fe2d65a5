/*
 * Converts between Image and PNG bytes in memory through libpng's simplified API. Failures are
 * logged and returned as an empty vector or nullopt, except that input without the PNG signature
 * is turned down silently.
 */
#include "engine/core/png.h"

#include <png.h>

#include <cstring>

#include "engine/core/log.h"

namespace engine {

std::vector<uint8_t> Png::Encode(const Image& image) {
    // libpng reads as many bytes as the dimensions call for, so the buffer must match them: 2 x 3
    // pixels need 24 bytes.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != size_t(image.width) * size_t(image.height) * 4) {
        Log::Errorf("PNG encode: bad image ", image.width, "x", image.height, " with ",
                    image.rgba.size(), " bytes");
        return {};
    }
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = png_uint_32(image.width);
    img.height = png_uint_32(image.height);
    img.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // First pass measures, second writes.
    if (!png_image_write_to_memory(&img, nullptr, &size, 0, image.rgba.data(), 0, nullptr)) {
        Log::Errorf("PNG encode failed: ", img.message);
        png_image_free(&img);
        return {};
    }
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&img, out.data(), &size, 0, image.rgba.data(), 0, nullptr)) {
        Log::Errorf("PNG encode failed: ", img.message);
        png_image_free(&img);
        return {};
    }
    // Trims the buffer to the size the second pass reported.
    out.resize(size);
    return out;
}

std::optional<Image> Png::Decode(std::span<const uint8_t> bytes) {
    if (!HasSignature(bytes)) return std::nullopt;
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size())) {
        Log::Errorf("PNG decode failed: ", img.message);
        png_image_free(&img);
        return std::nullopt;
    }
    // Asks libpng to convert whatever the file holds to RGBA. It must come before PNG_IMAGE_SIZE,
    // which depends on the format.
    img.format = PNG_FORMAT_RGBA;
    Image out;
    out.width = int(img.width);
    out.height = int(img.height);
    out.rgba.resize(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, out.rgba.data(), 0, nullptr)) {
        Log::Errorf("PNG decode failed: ", img.message);
        png_image_free(&img);
        return std::nullopt;
    }
    return out;
}

bool Png::HasSignature(std::span<const uint8_t> bytes) {
    static constexpr uint8_t kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The size test comes first so that memcmp does not read past a short span.
    return bytes.size() >= 8 && std::memcmp(bytes.data(), kSig, 8) == 0;
}

}  // namespace engine
