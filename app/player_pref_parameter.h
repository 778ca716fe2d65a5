/*
 * Holds constants only: changing a text here cuts the link to values already saved under the old
 * one, so they would read as missing.
 */
#pragma once
// Key texts of the core game's saved values.

class PlayerPrefParameter {
  public:
    static constexpr const char* GAME_LEVEL = "g_l";
    static constexpr const char* Money = "money";
    static constexpr const char* IsTilt = "IsTilt";
    static constexpr const char* CupCount = "CupCount";
    static constexpr const char* SOUND = "sound";
    static constexpr const char* MUSIC = "music";
    static constexpr const char* VIBRATION = "vibration";
    static constexpr const char* TEACUP = "teacup";
    static constexpr const char* CUPINFO = "c_i";
};
