#pragma once
// The services object for tests, with SDK stand-ins that answer at once.
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/engine.h"

namespace testing_support {

// Stand-in settings without start, load, check, fetch or conversion latency, for a player whose
// consent is known from an earlier run.
nlohmann::json InstantSdkSettings();
// Writes `settings` as the data folder's sdk.json and has the stand-ins read it again.
void UseSdkSettings(const std::filesystem::path& dataDir, const nlohmann::json& settings);
// A new services object made from the game's services template.
engine::GameObject* InstantiateServices();

}  // namespace testing_support
