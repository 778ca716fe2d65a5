/*
 * Each constant's text equals its own name, and the bus compares topics by that text, so posting
 * and listening code must share these strings.
 */
#pragma once
// The topic names of the callback bus.

class ObserverName {
  public:
    static constexpr const char* UseBobzi = "UseBobzi";
    static constexpr const char* ClickReload = "ClickReload";
    static constexpr const char* UseBobziComplete = "UseBobziComplete";
    static constexpr const char* CharacterPlayDone = "CharacterPlayDone";
    static constexpr const char* ChangePage = "ChangePage";
    static constexpr const char* ClickTurnMusic = "ClickTurnMusic";
};
