/*
 * Answers the shop's questions about an entry by comparing the ad count saved under its icon's
 * name with the count it needs.
 */
#include "music_mode/character_data.h"

#include "music_mode/game_data_manager.h"

namespace {
bool Unlocked(int price, const std::string& key, int needed) {
    // A price of 0 settles it before any lookup, so a free entry needs no record in the profile.
    if (price == 0) return true;
    const SaveDataItem* r = GameDataManager::Instance()->playerData.FindRecord(key);
    return r && r->adsCount >= needed;
}
}  // namespace

bool CharacterData::HasUnlock() const {
    return Unlocked(price, UnlockKey(), adsCount);
}

std::string CharacterData::GetAdsCount() const {
    const SaveDataItem* r = GameDataManager::Instance()->playerData.FindRecord(UnlockKey());
    if (r) return std::to_string(r->adsCount) + "/" + std::to_string(adsCount);
    return "0/" + std::to_string(adsCount);
}

bool ThemeData::HasUnlock() const {
    return Unlocked(price, UnlockKey(), adsCount);
}

bool ThemeData::IsUsing() const {
    return id == GameDataManager::Instance()->CurTheme();
}
