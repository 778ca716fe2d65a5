#pragma once
// PNG bytes to and from Image (libpng).
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/image.h"

namespace engine {

class Png {
  public:
    // Empty when the image is malformed (size and buffer disagree) or encoding fails.
    static std::vector<uint8_t> Encode(const Image& image);
    // Any PNG colour type comes back as RGBA; nothing when the bytes are not a readable PNG.
    static std::optional<Image> Decode(std::span<const uint8_t> bytes);
    static bool HasSignature(std::span<const uint8_t> bytes);
};

}  // namespace engine
