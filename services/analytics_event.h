#pragma once
// Names of the standard level and currency events, and of the clicks more than one screen sends.
struct AnalyticsEvent {
    static constexpr const char* LEVEL_START = "level_start";
    static constexpr const char* LEVEL_COMPLETE = "level_complete";
    static constexpr const char* LEVEL_FAIL = "level_fail";
    static constexpr const char* EARN_VIRTUAL_CURRENCY = "earn_virtual_currency";
    static constexpr const char* SPEND_VIRTUAL_CURRENCY = "spend_virtual_currency";
    static constexpr const char* CLICK_SKIP = "click_skip";
    static constexpr const char* CLICK_BTN_MINIGAME = "click_btn_minigame";
};
