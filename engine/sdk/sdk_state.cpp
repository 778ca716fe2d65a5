/*
 * Keeps a small JSON object of values that must outlast a run. The first access through State()
 * loads the file into World, later reads use that copy, and each change writes the whole object
 * back. When the text does not parse, the file is moved aside and SalvageMembers collects the
 * members that can still be read one by one.
 */
#include "engine/sdk/sdk_state.h"

#include <optional>

#include "engine/core/data_file.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/stand_in.h"
#include "engine/sdk/json_files.h"

namespace engine::sdk {
namespace {
struct World {
    // Empty means not loaded yet; once loaded it holds an object, even when the file was missing
    // or unreadable.
    std::optional<nlohmann::json> state;
    bool damaged = false;
};
constexpr auto W = &StandIn<World>::Get;

std::filesystem::path FilePath() {
    return Paths::DataDir() / SdkState::kFileName;
}

// The end of a JSON value starting at `i`: a string, a bracketed value (strings inside honoured)
// or a bare word; npos when the text ends first.
size_t ValueEnd(std::string_view t, size_t i) {
    // Counts open brackets outside strings. In {"a":[1,2],"b":3} the scan for a starts at [,
    // ignores the inner comma at depth 1 and returns the position just after ].
    int depth = 0;
    bool inString = false, escaped = false;
    for (size_t j = i; j < t.size(); ++j) {
        char c = t[j];
        if (inString) {
            // A character after a backslash is skipped, so an escaped quote does not end the
            // string.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"' && (inString = false, depth == 0))
                return j + 1;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            if (depth == 0) return j;  // a bare word ends at its object's end
            if (--depth == 0) return j + 1;
        } else if (depth == 0 && c == ',') {
            return j;
        }
    }
    return std::string_view::npos;
}

size_t SkipSpace(std::string_view t, size_t i) {
    while (i < t.size() && (t[i] == ' ' || t[i] == '\n' || t[i] == '\r' || t[i] == '\t'))
        ++i;
    return i;
}

// The top-level members of a damaged object that still read on their own: damage in one value
// (or a cut-off end) loses that value, not the ones beside it.
nlohmann::json SalvageMembers(std::string_view t) {
    nlohmann::json out = nlohmann::json::object();
    size_t i = SkipSpace(t, 0);
    if (i >= t.size() || t[i] != '{') return out;
    ++i;
    std::string why;
    while (true) {
        i = SkipSpace(t, i);
        if (i >= t.size() || t[i] != '"') return out;
        size_t keyEnd = ValueEnd(t, i);
        if (keyEnd == std::string_view::npos) return out;
        // Parsing the quoted key also decodes its escapes, so it is stored under the same name a
        // full parse would give.
        auto key = ParseJson(t.substr(i, keyEnd - i), why);
        i = SkipSpace(t, keyEnd);
        if (!key || !key->is_string() || i >= t.size() || t[i] != ':') return out;
        i = SkipSpace(t, i + 1);
        size_t end = ValueEnd(t, i);
        // A cut-off value is tried up to the end of the text. In {"a":1,"b":[2 the a is kept,
        // while b fails to parse and is left out.
        if (end == std::string_view::npos) end = t.size();
        if (auto value = ParseJson(t.substr(i, end - i), why))
            out[key->get<std::string>()] = *value;
        i = SkipSpace(t, end);
        // Without a comma the start of the next member is unknown, so the scan stops with what it
        // has.
        if (i >= t.size() || t[i] != ',') return out;
        ++i;
    }
}

nlohmann::json& State() {
    if (W().state) return *W().state;
    // Set before the file is read, so each early return below has an object to refer to.
    W().state = nlohmann::json::object();
    W().damaged = false;
    FileText file = ReadDataFile(FilePath());
    if (file.status == FileStatus::Missing) return *W().state;
    // Assumed damaged from here on; only a full parse to an object clears it.
    W().damaged = true;
    // This path returns before MoveDamagedFile, so the file stays where it is.
    if (file.status == FileStatus::Unusable) {
        Log::Warningf("sdk state: ", FilePath().string(), " ", file.why,
                      "; starting with no saved state");
        return *W().state;
    }
    if (file.status == FileStatus::Ok) {
        auto parsed = ParseJson(file.text, file.why);
        if (parsed && parsed->is_object()) {
            W().damaged = false;
            W().state = std::move(*parsed);
            return *W().state;
        }
        if (parsed) file.why = "it is not a JSON object";
        W().state = SalvageMembers(file.text);
    }
    // Keep the damaged file for inspection rather than overwrite it silently.
    std::string kept;
    for (auto& [key, value] : W().state->items())
        kept += (kept.empty() ? "" : ", ") + key;
    Log::Warningf("sdk state: ", FilePath().string(), " is malformed (", file.why, ")",
                  MoveDamagedFile(FilePath()), "; ",
                  kept.empty() ? "nothing in it could be read, starting fresh"
                               : "kept what could be read: " + kept);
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
    // State() loads the file first, so the save that follows keeps the other stored keys.
    State()[key] = std::move(value);
    Save();
}

void SdkState::Erase(const std::string& key) {
    // erase returns the number of members removed, so an unknown key causes no write.
    if (State().erase(key)) Save();
}

bool SdkState::LoadedDamaged() {
    // Called for its loading effect: damaged means nothing until the file has been read.
    State();
    return W().damaged;
}

void SdkState::Reload() {
    StandIn<World>::Reset();
}

}  // namespace engine::sdk
