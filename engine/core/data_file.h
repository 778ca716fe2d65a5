#pragma once
// Reading the small files a player can edit or damage (settings, state, schedules): only
// regular files, opened without blocking, up to a size limit; JSON up to a nesting limit, since
// the library's merge and dump recurse once per level.
#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace engine {

constexpr size_t kMaxDataFileBytes = size_t(1) << 20;
constexpr int kMaxJsonDepth = 64;

enum class FileStatus { Ok, Missing, Unusable, Malformed };

struct FileText {
    FileStatus status = FileStatus::Missing;
    std::string text;
    std::string why;  // what is wrong, when not Ok
};

// Missing when nothing is there; Unusable for a folder, a FIFO, a device or a file that cannot
// be read (nothing to move aside); Malformed when the file is larger than the limit.
FileText ReadDataFile(const std::filesystem::path& path, size_t maxBytes = kMaxDataFileBytes);

// Nullopt with `why` when the text is not JSON, is larger than kMaxDataFileBytes or nests deeper
// than kMaxJsonDepth.
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string& why);
std::optional<nlohmann::ordered_json> ParseOrderedJson(std::string_view text, std::string& why);

struct JsonFile {
    FileStatus status = FileStatus::Missing;
    nlohmann::json value;  // an object when Ok
    std::string why;
};
// A file that must hold one JSON object; anything else is Malformed.
JsonFile ReadJsonObjectFile(const std::filesystem::path& path);

// Renames a damaged file (and any companions, "-wal"...) to <name>.<tag>-<stamp>, adding -2, -3
// ... so an earlier copy is never replaced. The new name, or empty with `error` set.
std::filesystem::path MoveAside(const std::filesystem::path& path, std::string_view tag,
                                std::string_view stamp, std::string& error,
                                std::span<const char* const> companions = {});

// A number read from a file as T: nullopt when it is not finite or lies outside [lo, hi].
template <class T>
std::optional<T> CheckedNumber(double v, T lo = std::numeric_limits<T>::lowest(),
                               T hi = std::numeric_limits<T>::max()) {
    if (!(v >= double(lo))) return std::nullopt;  // NaN fails here too
    if constexpr (std::is_integral_v<T>) {
        // 2^digits is exact as a double, where max() of a 64-bit type is not.
        const double pastMax = double(std::numeric_limits<T>::max() / 2 + 1) * 2.0;
        if (!(v < pastMax)) return std::nullopt;
        T t = T(v);
        if (t > hi) return std::nullopt;
        return t;
    } else {
        if (!(v <= double(hi))) return std::nullopt;
        return T(v);
    }
}

}  // namespace engine
