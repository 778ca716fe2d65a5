#pragma once
// The designer data of the music mode: the character entries in shop order, the themes and the
// daily-reward lists. One shared, read-only copy.
#include <map>
#include <string>
#include <vector>

#include "music_mode/character_data.h"

enum class DailyRewardType { Gold = 0, ShopItem = 1 };

struct DailyRewardData {
    engine::SpritePtr icon;
    DailyRewardType Type = DailyRewardType::Gold;
    std::string value;
};

struct GameDataScripable {
    std::vector<CharacterData> charaterDatas;
    std::map<ThemeType, ThemeData> dataThemDic;
    // One inner list per day.
    std::vector<std::vector<DailyRewardData>> dailyRewardDatas;

    static const GameDataScripable& Default();

    // Null when no entry has that id or theme.
    const CharacterData* FindCharacter(int id) const;
    const ThemeData* FindTheme(ThemeType t) const;
};
