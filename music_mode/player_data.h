#pragma once
// The music mode's saved profile: the unlock records and a few counters, kept as one JSON text.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "music_mode/theme_type.h"

// Rewarded ads counted for one paid item, keyed by the name of its shop icon.
struct SaveDataItem {
    std::string name;
    int adsCount = 0;

    SaveDataItem() = default;
    SaveDataItem(std::string n, int ads) : name(std::move(n)), adsCount(ads) {}
};

struct PlayerData {
    int64_t coin = 325;
    std::vector<SaveDataItem> charactersCollection;
    bool sound = true;
    bool music = true;
    bool vibration = true;
    ThemeType curTheme = ThemeType::Default;
    std::vector<ThemeType> unlockThemes;
    int showRateCount = 0;
    int interDisplayed = 0;
    int curDayLogin = -1;
    int dayLoginCount = -1;

    // Members in declaration order, no spaces.
    std::string ToJson() const;
    // Unknown members are ignored and absent ones keep their defaults; a text that is not a
    // profile (bad JSON, a member of the wrong type or out of range) gives nothing.
    static std::optional<PlayerData> FromJson(const std::string& text);

    SaveDataItem* FindRecord(const std::string& key);
    const SaveDataItem* FindRecord(const std::string& key) const;
};
