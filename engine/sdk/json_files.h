#pragma once
// Reads a shipped JSON object overlaid by the user's copy in the data folder. A missing or
// malformed file falls back (user file -> shipped file -> empty) with one clear log line.
#include <filesystem>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::sdk {

nlohmann::json ReadLayeredJson(const std::filesystem::path& shipped,
                               const std::filesystem::path& user, std::string_view what);

// Writes text through a temporary file and a rename; false (and a log line) on failure.
bool WriteTextFile(const std::filesystem::path& path, const std::string& text);

}  // namespace engine::sdk
