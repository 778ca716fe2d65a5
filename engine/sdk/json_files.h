#pragma once
// Reads a shipped JSON object overlaid by the user's copy in the data folder. A missing or
// malformed file falls back (user file -> shipped file -> empty) with one clear log line; a
// malformed user file is moved aside so the next start is clean.
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::sdk {

// A user value whose type differs from the shipped one (a number where a text is shipped, an
// object where a flag is) is ignored with a warning: the shipped value stays.
nlohmann::json ReadLayeredJson(const std::filesystem::path& shipped,
                               const std::filesystem::path& user, std::string_view what);

// Moves a damaged file in the data folder to <name>.bad-<time>[-n], never over an earlier copy;
// returns the end of a log line saying where it went or why it could not go.
std::string MoveDamagedFile(const std::filesystem::path& path);

// Writes text through a temporary file and a rename; false (and a log line) on failure.
bool WriteTextFile(const std::filesystem::path& path, const std::string& text);

}  // namespace engine::sdk
