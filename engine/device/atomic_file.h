#pragma once
// Writes a whole file through a temporary beside it and a rename, so a crash mid-write never
// leaves a half file where a good one was.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace engine {

// Empty on success, else what went wrong.
std::string WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes);
std::string WriteFileAtomically(const std::filesystem::path& path, const std::string& text);

}  // namespace engine
