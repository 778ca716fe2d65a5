/*
 * Builds the game data in code and hands out one finished copy of it. Build() turns the character
 * table into entries, adds two themes and then the daily lists, whose last day needs the
 * characters to be there already. Default() runs Build() on its first call and keeps the result in
 * a holder from CurrentLocal, so later calls return the same object. The two Find methods return
 * pointers into that object's containers, so callers keep no copy of their own.
 */
#include "music_mode/game_data_scripable.h"

#include "engine/core/engine.h"
#include "engine/render/shapes.h"

using namespace engine;

namespace {
// Plain constants that let the table be constexpr; Build() turns each row into a CharacterData
// with strings and a drawn icon.
struct CharacterRow {
    const char* name;
    const char* description;
    int price, reward, adsCount;
    Color color;
};

// Shop order. The first six are free; the others need rewarded ads.
constexpr CharacterRow kCharacters[] = {
    {"Boomo", "Kick drum", 0, 10, 0, {0.93f, 0.36f, 0.30f, 1}},
    {"Tikka", "Hi-hats and snare", 0, 10, 0, {0.98f, 0.66f, 0.22f, 1}},
    {"Bassy", "Bass line", 0, 10, 0, {0.36f, 0.42f, 0.90f, 1}},
    {"Chordie", "Pad chords", 0, 10, 0, {0.30f, 0.72f, 0.52f, 1}},
    {"Melo", "Lead melody", 0, 10, 0, {0.85f, 0.40f, 0.80f, 1}},
    {"Hummy", "Humming voice", 0, 10, 0, {0.40f, 0.78f, 0.90f, 1}},
    {"Clapz", "Hand claps", 100, 20, 1, {0.95f, 0.50f, 0.50f, 1}},
    {"Wobble", "Wobble bass", 200, 20, 2, {0.50f, 0.35f, 0.80f, 1}},
    {"Plinky", "Plucked arpeggio", 200, 20, 2, {0.55f, 0.85f, 0.40f, 1}},
    {"Dingdong", "Bells", 300, 30, 3, {0.95f, 0.85f, 0.35f, 1}},
    {"Shaky", "Shaker", 100, 20, 1, {0.75f, 0.60f, 0.45f, 1}},
    {"Choiry", "Choir", 300, 30, 3, {0.70f, 0.70f, 0.95f, 1}},
};

SpritePtr Icon(const std::string& name, ShapeKind kind, Color fill, const std::string& label) {
    ShapePaint s;
    s.kind = kind;
    s.width = s.height = 160;
    s.fill = fill;
    s.outline = Color{0.15f, 0.12f, 0.20f, 1};
    s.outlineWidth = 6;
    s.label = label;
    s.labelColor = Color::White();
    s.name = name;
    SpritePtr sprite = Sprites::Shape(s);
    // The shape cache shares equal pictures; the name is the unlock key, so each gets its own.
    auto own = std::make_shared<Sprite>(*sprite);
    // The name is set on the copy, since renaming the cached sprite would rename it for its other
    // users too.
    own->name = name;
    return own;
}

GameDataScripable Build() {
    GameDataScripable d;
    int id = 0;
    // The id is the row's position, counted from 0, and becomes part of the icon name: Clapz, the
    // seventh row, gets id 6 and "icon_character_6". Adding a row in the middle or changing the
    // order would give later characters other names, and saved unlock records are keyed by those
    // names.
    for (const auto& row : kCharacters) {
        CharacterData c;
        c.id = id;
        c.displayName = row.name;
        c.description = row.description;
        c.price = row.price;
        c.reward = row.reward;
        c.adsCount = row.adsCount;
        c.iconShop = Icon("icon_character_" + std::to_string(id), ShapeKind::Circle, row.color,
                          std::string(1, row.name[0]));
        d.charaterDatas.push_back(std::move(c));
        ++id;
    }

    ThemeData def;
    def.id = ThemeType::Default;
    def.displayName = "Default";
    def.iconShop =
        Icon("icon_theme_default", ShapeKind::RoundedRectangle, {0.45f, 0.75f, 0.95f, 1}, "Day");
    // The default theme has a single picture, so all three fields share one sprite.
    def.iconShopLock = def.iconReward = def.iconShop;
    d.dataThemDic[def.id] = def;

    ThemeData snow;
    snow.id = ThemeType::SnowNight;
    snow.displayName = "Snow Night";
    snow.price = 100;
    snow.adsCount = 2;
    snow.iconShop = Icon("icon_theme_snow_night", ShapeKind::RoundedRectangle,
                         {0.12f, 0.16f, 0.38f, 1}, "Snow");
    snow.iconShopLock = Icon("icon_theme_snow_night_lock", ShapeKind::RoundedRectangle,
                             {0.35f, 0.35f, 0.40f, 1}, "?");
    snow.iconReward = snow.iconShop;
    d.dataThemDic[snow.id] = snow;

    // Seven days of gold, with a character on the last day.
    for (int day = 0; day < 7; ++day) {
        DailyRewardData r;
        r.icon = Icon("icon_daily_" + std::to_string(day), ShapeKind::Star,
                      {0.98f, 0.80f, 0.20f, 1}, std::to_string(day + 1));
        r.Type = day == 6 ? DailyRewardType::ShopItem : DailyRewardType::Gold;
        // Days 0 to 5 hold gold as text, from "50" to "300"; day 6 holds the display name of the
        // last table row, "Choiry".
        r.value = day == 6 ? d.charaterDatas.back().displayName : std::to_string(50 * (day + 1));
        // The braces wrap the reward in a list, as a day can hold several.
        d.dailyRewardDatas.push_back({r});
    }
    return d;
}

struct Holder {
    bool built = false;
    GameDataScripable data;
};
}  // namespace

const GameDataScripable& GameDataScripable::Default() {
    Holder& h = Engine::CurrentLocal<Holder>();
    if (!h.built) {
        h.data = Build();
        // Set after Build() returns, so a build that throws is tried again on the next call.
        h.built = true;
    }
    return h.data;
}

const CharacterData* GameDataScripable::FindCharacter(int id) const {
    for (const auto& c : charaterDatas)
        if (c.id == id) return &c;
    return nullptr;
}

const ThemeData* GameDataScripable::FindTheme(ThemeType t) const {
    // find() leaves the map as it is for an unknown theme, and unlike operator[] it works on a
    // const map.
    auto it = dataThemDic.find(t);
    return it == dataThemDic.end() ? nullptr : &it->second;
}
