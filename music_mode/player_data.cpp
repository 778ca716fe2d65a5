/*
 * Turns the profile into JSON text and back, and finds unlock records by name. Reading starts from
 * a PlayerData with its defaults and overwrites the members found in the text. The helpers throw
 * BadMember at the first value that does not fit, and FromJson catches it and returns nothing, so
 * no half-read profile gets out. Both directions spell out the same keys, so a new member has to
 * be added to each.
 */
#include "music_mode/player_data.h"

#include <limits>

#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {
// Thrown inside FromJson only: a member that is present but cannot be a profile value.
struct BadMember {};

template <class T>
void ReadInt(const ordered_json& j, const char* key, T& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    // A number with a fraction part, even 3.0, is refused here.
    if (!it->is_number_integer()) throw BadMember{};
    auto v = it->get<int64_t>();
    // Above the int64_t range an unsigned number would wrap when read as signed:
    // 18446744073709551615 would turn into -1 and pass the range test below. It is therefore
    // compared as unsigned first.
    if (it->is_number_unsigned() && it->get<uint64_t>() > uint64_t(std::numeric_limits<T>::max()))
        throw BadMember{};
    if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) throw BadMember{};
    out = T(v);
}

void ReadBool(const ordered_json& j, const char* key, bool& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (!it->is_boolean()) throw BadMember{};
    out = it->get<bool>();
}

ThemeType ThemeOf(const ordered_json& v) {
    if (!v.is_number_integer() || !IsThemeType(v.get<int64_t>())) throw BadMember{};
    return ThemeType(v.get<int64_t>());
}
}  // namespace

std::string PlayerData::ToJson() const {
    ordered_json j;
    j["coin"] = coin;
    // Created before the loop so that an empty list is written as []; otherwise the key would be
    // missing.
    j["charactersCollection"] = ordered_json::array();
    for (const auto& r : charactersCollection)
        j["charactersCollection"].push_back({{"name", r.name}, {"adsCount", r.adsCount}});
    j["sound"] = sound;
    j["music"] = music;
    j["vibration"] = vibration;
    j["curTheme"] = int(curTheme);
    j["unlockThemes"] = ordered_json::array();
    for (ThemeType t : unlockThemes)
        j["unlockThemes"].push_back(int(t));
    j["showRateCount"] = showRateCount;
    j["interDisplayed"] = interDisplayed;
    j["curDayLogin"] = curDayLogin;
    j["dayLoginCount"] = dayLoginCount;
    return j.dump();
}

std::optional<PlayerData> PlayerData::FromJson(const std::string& text) {
    // With false as the last argument a syntax error gives a discarded value instead of an
    // exception. An array or a bare number is valid JSON, hence the object test as well.
    ordered_json j = ordered_json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    PlayerData p;
    try {
        ReadInt(j, "coin", p.coin);
        if (auto it = j.find("charactersCollection"); it != j.end()) {
            if (!it->is_array()) throw BadMember{};
            for (const auto& r : *it) {
                if (!r.is_object()) throw BadMember{};
                // A record without a name or count is still kept, with an empty name or 0.
                SaveDataItem item;
                if (auto n = r.find("name"); n != r.end()) {
                    if (!n->is_string()) throw BadMember{};
                    item.name = n->get<std::string>();
                }
                ReadInt(r, "adsCount", item.adsCount);
                p.charactersCollection.push_back(std::move(item));
            }
        }
        ReadBool(j, "sound", p.sound);
        ReadBool(j, "music", p.music);
        ReadBool(j, "vibration", p.vibration);
        if (auto it = j.find("curTheme"); it != j.end()) p.curTheme = ThemeOf(*it);
        if (auto it = j.find("unlockThemes"); it != j.end()) {
            if (!it->is_array()) throw BadMember{};
            for (const auto& t : *it)
                p.unlockThemes.push_back(ThemeOf(t));
        }
        ReadInt(j, "showRateCount", p.showRateCount);
        ReadInt(j, "interDisplayed", p.interDisplayed);
        ReadInt(j, "curDayLogin", p.curDayLogin);
        ReadInt(j, "dayLoginCount", p.dayLoginCount);
    } catch (const BadMember&) {
        // One bad member rejects the whole text, including what was already read into p.
        return std::nullopt;
    }
    return p;
}

// The first match wins. The pointer leads into the vector, so adding a record can leave it
// dangling.
SaveDataItem* PlayerData::FindRecord(const std::string& key) {
    for (auto& r : charactersCollection)
        if (r.name == key) return &r;
    return nullptr;
}

const SaveDataItem* PlayerData::FindRecord(const std::string& key) const {
    // The cast is sound because the other overload only reads.
    return const_cast<PlayerData*>(this)->FindRecord(key);
}
