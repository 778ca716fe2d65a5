/*
 * Renders one frame into a surface of the requested size and returns it as an image, PNG bytes or
 * a file, with a bounds-checked pixel reader beside it.
 */
#include "engine/render/screenshot.h"

#include <fstream>

#include "engine/core/log.h"
#include "engine/core/png.h"
#include "engine/device/screen.h"
#include "engine/render/render_service.h"

namespace engine {

Image Screenshot::Capture(int width, int height) {
    if (width <= 0) width = Screen::Width();
    // Uses the width settled above: on a 1920x1080 screen, width 960 gives 540.5, cut to 540.
    if (height <= 0)
        height = int(float(width) * Screen::Height() / std::max(1, Screen::Width()) + 0.5f);
    Surface s(width, height);
    RenderService::Get().RenderFrame(s);
    return s.ToImage();
}

std::vector<uint8_t> Screenshot::CapturePng(int width, int height) {
    return Png::Encode(Capture(width, height));
}

bool Screenshot::Save(const std::filesystem::path& file, int width, int height) {
    auto bytes = CapturePng(width, height);
    std::ofstream out(file, std::ios::binary);
    if (!out || bytes.empty()) {
        Log::Errorf("Screenshot: cannot write ", file.string());
        return false;
    }
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

ImagePixel PixelAt(const Image& img, int x, int y) {
    if (x < 0 || y < 0 || x >= img.width || y >= img.height) return {};
    // Rows are stored top first, so y is flipped: in a 4x3 image, (1, 0) lands at (2 * 4 + 1) * 4
    // = 36.
    size_t i = (size_t(img.height - 1 - y) * img.width + x) * 4;
    return {img.rgba[i], img.rgba[i + 1], img.rgba[i + 2], img.rgba[i + 3]};
}

}  // namespace engine
