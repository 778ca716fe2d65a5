#pragma once
// The photo gallery: PNG pictures saved into an album folder under the user's pictures folder.
// The result comes back later on the main thread.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/device/call_log.h"

namespace engine {

struct GallerySaveResult {
    bool success = false;
    std::filesystem::path path;  // the saved file on success
    std::string error;           // what went wrong otherwise
};

class Gallery {
  public:
    // Writes <root>/<album>/<fileName>, replacing a file of that name. The album and file name are
    // single folder entries: empty, ".", "..", and names with "/", "\" or control characters are
    // refused, as are bytes that are not PNG.
    static void SavePng(std::span<const uint8_t> png, std::string_view album,
                        std::string_view fileName,
                        std::function<void(const GallerySaveResult&)> done = {});

    static bool IsSafeName(std::string_view name);

    // Paths::PicturesDir() unless set (tests).
    static std::filesystem::path Root();
    static void SetRoot(std::filesystem::path root);

    static CallLog& Calls();
    static void Reset();
};

}  // namespace engine
