/*
 * Finds the package identifier on first use and caches it in the running engine's state. The
 * application's own identifier comes first, then the shipped file, then the user's file, each
 * replacing the one before if it gives a usable value. Reload empties the cache, so the next read
 * goes through them again.
 */
#include "engine/device/app_info.h"

#include <optional>

#include "engine/core/app_identity.h"
#include "engine/core/data_file.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/stand_in.h"

namespace engine {
namespace {
constexpr const char* kFile = "device.json";
constexpr const char* kKey = "packageName";

struct World {
    std::optional<std::string> id;
};
constexpr auto W = &StandIn<World>::Get;

// The file's packageName, or nothing when the file is absent; a bad file says so once.
std::optional<std::string> ReadFrom(const std::filesystem::path& path) {
    JsonFile file = ReadJsonObjectFile(path);
    if (file.status == FileStatus::Missing) return std::nullopt;
    if (file.status != FileStatus::Ok) {
        Log::Errorf("Device settings: ", path.string(),
                    file.status == FileStatus::Unusable ? " " : " is not valid JSON (", file.why,
                    file.status == FileStatus::Unusable ? "" : ")", "; ignored");
        return std::nullopt;
    }
    const nlohmann::json& j = file.value;
    auto it = j.find(kKey);
    if (it == j.end()) return std::nullopt;
    // The type is tested first because get throws on a value that is not text. Returning nothing
    // leaves the earlier source's value in place.
    if (!it->is_string() || it->get<std::string>().empty()) {
        Log::Errorf("Device settings: ", kKey, " in ", path.string(), " must be a non-empty text");
        return std::nullopt;
    }
    return it->get<std::string>();
}
}  // namespace

const std::string& AppInfo::PackageName() {
    if (!W().id) {
        W().id = AppIdentity::Get().packageId;
        if (auto s = ReadFrom(Paths::ShippedDir() / kFile)) W().id = *s;
        if (auto u = ReadFrom(Paths::DataDir() / kFile)) W().id = *u;
    }
    // Refers to the cached string itself, so a later SetPackageName or Reload affects it.
    return *W().id;
}

void AppInfo::SetPackageName(std::string id) {
    // If set before the first read, the files are not consulted until Reload.
    W().id = std::move(id);
}

void AppInfo::Reload() {
    StandIn<World>::Reset();
}

}  // namespace engine
