/*
 * Builds one JSON object from a shipped file and a user file, and writes text files by replacing
 * them whole. ReadLayeredJson loads the shipped object first, then MergeChecked lays the user's
 * values over it key by key, with Kind deciding whether two types match. Problems are logged and
 * the read goes on with what it has.
 */
#include "engine/sdk/json_files.h"

#include <fstream>

#include "engine/core/data_file.h"
#include "engine/core/log.h"
#include "engine/time/clock.h"

namespace engine::sdk {
namespace {

// Integers and fractions are both "a number", so a user's 2 may replace a shipped 1.5. The same
// texts serve the type check and the warning.
const char* Kind(const nlohmann::json& v) {
    if (v.is_object()) return "an object";
    if (v.is_array()) return "a list";
    if (v.is_string()) return "a text";
    if (v.is_boolean()) return "true or false";
    if (v.is_number()) return "a number";
    return "null";
}

// Like a JSON merge patch, but a value of another type than the one it replaces is refused.
// Depth is bounded by the reader's nesting limit.
void MergeChecked(nlohmann::json& base, const nlohmann::json& over, const std::string& prefix,
                  std::string_view what, const std::filesystem::path& user) {
    for (auto& [key, value] : over.items()) {
        std::string path = prefix.empty() ? key : prefix + "." + key;
        auto it = base.find(key);
        // Without a shipped value there is no type to hold the user to, so any non-null value is
        // taken.
        if (it == base.end() || it->is_null()) {
            if (!value.is_null()) base[key] = value;
            continue;
        }
        if (it->is_object() && value.is_object()) {
            MergeChecked(*it, value, path, what, user);
        } else if (std::string_view(Kind(*it)) == Kind(value)) {
            *it = value;
        } else {
            // A user's null over a real value also lands here, so unlike a merge patch it cannot
            // delete a key. Lists of the same kind are replaced whole, not merged.
            Log::Warningf(what, ": ", path, " should be ", Kind(*it), ", not ", Kind(value),
                          " (in ", user.string(), "); keeping the shipped value");
        }
    }
}

}  // namespace

std::string MoveDamagedFile(const std::filesystem::path& path) {
    std::string error;
    auto aside = MoveAside(path, "bad", Clock::UtcNow().FileStamp(), error);
    if (aside.empty()) return "; it could not be moved aside (" + error + ")";
    return "; it was moved to " + aside.string();
}

nlohmann::json ReadLayeredJson(const std::filesystem::path& shipped,
                               const std::filesystem::path& user, std::string_view what) {
    // Starts as an empty object so the user file can still be merged when the shipped one fails.
    nlohmann::json base = nlohmann::json::object();
    JsonFile s = ReadJsonObjectFile(shipped);
    switch (s.status) {
        case FileStatus::Ok:
            base = std::move(s.value);
            break;
        case FileStatus::Missing:
            Log::Errorf(what, ": shipped file ", shipped.string(),
                        " is missing; using built-in fallbacks");
            break;
        case FileStatus::Unusable:
        case FileStatus::Malformed:
            Log::Errorf(what, ": shipped file ", shipped.string(), " is malformed (", s.why,
                        "); using built-in fallbacks");
            break;
    }
    JsonFile u = ReadJsonObjectFile(user);
    switch (u.status) {
        case FileStatus::Ok:
            MergeChecked(base, u.value, "", what, user);
            break;
        case FileStatus::Missing:
            Log::Infof(what, ": no user file at ", user.string(), "; using the shipped defaults");
            break;
        // The file stays where it is; only a malformed one is moved aside.
        case FileStatus::Unusable:
            Log::Warningf(what, ": user file ", user.string(), " ", u.why,
                          "; using the shipped defaults");
            break;
        case FileStatus::Malformed:
            Log::Warningf(what, ": user file ", user.string(), " is malformed (", u.why,
                          "); using the shipped defaults", MoveDamagedFile(user));
            break;
    }
    return base;
}

bool WriteTextFile(const std::filesystem::path& path, const std::string& text) {
    std::error_code ec;
    // An error here is not reported at once; it shows up when the stream below cannot write.
    std::filesystem::create_directories(path.parent_path(), ec);
    auto tmp = path;
    tmp += ".tmp";
    {
        // The block closes the stream before the rename, as Windows may refuse to rename an open
        // file.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushing brings out buffered write errors while the old file is still untouched.
        if (!out.flush()) {
            Log::Errorf("cannot write ", tmp.string());
            return false;
        }
    }
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        // Logged before the clean-up, which overwrites ec.
        Log::Errorf("cannot replace ", path.string(), ": ", ec.message());
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace engine::sdk
