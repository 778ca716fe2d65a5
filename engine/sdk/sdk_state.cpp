#include "engine/sdk/sdk_state.h"

#include <fstream>
#include <optional>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/sdk/json_files.h"

namespace engine::sdk {
namespace {
// This engine's copy: a new Engine starts from here.
struct World {
    std::optional<nlohmann::json> state;
};
World& W() {
    return Engine::CurrentLocal<World>();
}

std::filesystem::path FilePath() {
    return Paths::DataDir() / SdkState::kFileName;
}

nlohmann::json& State() {
    if (W().state) return *W().state;
    W().state = nlohmann::json::object();
    std::error_code ec;
    if (!std::filesystem::exists(FilePath(), ec)) return *W().state;
    std::ifstream in(FilePath(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = nlohmann::json::parse(text.str(), nullptr, false);
    if (parsed.is_object()) {
        W().state = std::move(parsed);
    } else {
        // Keep the damaged file for inspection rather than overwrite it silently.
        auto aside = FilePath();
        aside += ".bad";
        std::filesystem::rename(FilePath(), aside, ec);
        Log::Warningf("sdk state: ", FilePath().string(), " is malformed; moved to ",
                      aside.string(), " and starting fresh");
    }
    return *W().state;
}

void Save() {
    WriteTextFile(FilePath(), State().dump(2));
}
}  // namespace

nlohmann::json SdkState::Get(const std::string& key) {
    auto& s = State();
    auto it = s.find(key);
    return it == s.end() ? nlohmann::json() : *it;
}

void SdkState::Set(const std::string& key, nlohmann::json value) {
    State()[key] = std::move(value);
    Save();
}

void SdkState::Erase(const std::string& key) {
    if (State().erase(key)) Save();
}

void SdkState::Reload() {
    W().state.reset();
}

}  // namespace engine::sdk
