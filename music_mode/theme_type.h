#pragma once
// The stage looks of the music mode; saved by number.
enum class ThemeType { Default = 0, SnowNight = 1 };

// Whether a saved number names a theme.
constexpr bool IsThemeType(long long v) {
    return v == int(ThemeType::Default) || v == int(ThemeType::SnowNight);
}
