/*
 * Writes PNG bytes into an album folder and reports the outcome later. SavePng logs the call,
 * checks the names and the data, creates the folder and writes the file; the first step that fails
 * fills in the error and ends the save. Success and failure both leave through Report, which logs
 * the result and queues the callback with Device::Deliver.
 */
#include "engine/device/gallery.h"

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/png.h"
#include "engine/core/stand_in.h"
#include "engine/device/atomic_file.h"
#include "engine/device/device.h"

namespace engine {
namespace {
constexpr size_t kMaxNameBytes = 255;  // one folder entry on common file systems

struct World {
    std::filesystem::path root;
    CallLog calls;
};
constexpr auto W = &StandIn<World>::Get;

// The callback never runs inside SavePng, even for a refused name, so callers see one order of
// events. The result is moved into the queued function because the local one is gone by then.
void Report(std::function<void(const GallerySaveResult&)> done, GallerySaveResult r) {
    if (r.success) {
        Log::Infof("Gallery: saved ", r.path.string());
    } else {
        Log::Errorf("Gallery: save failed: ", r.error);
    }
    if (done) Device::Deliver([done = std::move(done), r = std::move(r)] { done(r); });
}
}  // namespace

bool Gallery::IsSafeName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameBytes || name == "." || name == "..") return false;
    for (char c : name) {
        // Plain char may be signed; without the cast, bytes from 0x80 up, as in UTF-8 names, could
        // compare as negative and be refused as control characters.
        auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7f) return false;
    }
    return true;
}

void Gallery::SavePng(std::span<const uint8_t> png, std::string_view album,
                      std::string_view fileName,
                      std::function<void(const GallerySaveResult&)> done) {
    W().calls.Add("SavePng " + std::string(album) + " " + std::string(fileName) + " " +
                  std::to_string(png.size()));
    GallerySaveResult r;
    if (!IsSafeName(album) || !IsSafeName(fileName)) {
        // Names come from scene data and the clock; refusing keeps writes inside the album root.
        r.error = "unsafe album or file name \"" + std::string(album) + "\" / \"" +
                  std::string(fileName) + "\"";
        return Report(std::move(done), std::move(r));
    }
    if (!Png::HasSignature(png)) {
        r.error = "not PNG data (" + std::to_string(png.size()) + " bytes)";
        return Report(std::move(done), std::move(r));
    }
    std::filesystem::path folder = Root() / std::string(album);
    std::error_code ec;
    // The error_code overload reports failure without throwing, so it reaches the callback like
    // other errors. A folder that already exists is not an error.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        r.error = "cannot create " + folder.string() + ": " + ec.message();
        return Report(std::move(done), std::move(r));
    }
    std::filesystem::path file = folder / std::string(fileName);
    if (std::string err = WriteFileAtomically(file, png); !err.empty()) {
        r.error = err;
        return Report(std::move(done), std::move(r));
    }
    r.success = true;
    r.path = file;
    Report(std::move(done), std::move(r));
}

std::filesystem::path Gallery::Root() {
    // Worked out on each call, so a save uses the root set at that moment.
    return W().root.empty() ? Paths::PicturesDir() : W().root;
}

void Gallery::SetRoot(std::filesystem::path root) {
    W().root = std::move(root);
}

CallLog& Gallery::Calls() {
    return W().calls;
}

void Gallery::Reset() {
    StandIn<World>::Reset();
}

}  // namespace engine
