#include "engine/device/app_info.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/app_identity.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace engine {
namespace {
constexpr const char* kFile = "device.json";
constexpr const char* kKey = "packageName";

// This engine's copy: a new Engine starts from here.
struct World {
    std::optional<std::string> id;
};
World& W() {
    return Engine::CurrentLocal<World>();
}

// The file's packageName, or nothing when the file is absent; a bad file says so once.
std::optional<std::string> ReadFrom(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    std::ifstream in(path);
    auto j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Errorf("Device settings: ", path.string(), " is not valid JSON; ignored");
        return std::nullopt;
    }
    auto it = j.find(kKey);
    if (it == j.end()) return std::nullopt;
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
    return *W().id;
}

void AppInfo::SetPackageName(std::string id) {
    W().id = std::move(id);
}

void AppInfo::Reload() {
    W().id.reset();
}

}  // namespace engine
