#pragma once
// Shop entries of the music mode: one per character sound, one per stage theme. An entry is paid
// when its price is not 0; it unlocks once the profile counts its needed rewarded ads under the
// name of its shop icon.
#include <string>

#include "engine/render/sprite.h"
#include "music_mode/theme_type.h"

struct CharacterData {
    int id = 0;
    std::string displayName;
    std::string description;
    int price = 0;
    int reward = 0;
    int adsCount = 0;
    engine::SpritePtr iconShop;

    // The unlock record's key: the shop icon's name.
    std::string UnlockKey() const { return iconShop ? iconShop->name : std::string(); }
    bool HasUnlock() const;
    // "{watched}/{needed}", or "0/{needed}" before the first ad.
    std::string GetAdsCount() const;
};

struct ThemeData {
    ThemeType id = ThemeType::Default;
    std::string displayName;
    int price = 0;
    int adsCount = 0;
    engine::SpritePtr iconShop;
    engine::SpritePtr iconShopLock;
    engine::SpritePtr iconReward;

    std::string UnlockKey() const { return iconShop ? iconShop->name : std::string(); }
    bool HasUnlock() const;
    bool IsUsing() const;
};
