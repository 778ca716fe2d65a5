#pragma once
// The music mode's home screen under a canvas: stage pager, Play, the menu panel.
#include "engine/engine.h"
#include "music_mode/screens/character_home.h"
#include "music_mode/screens/mode_home.h"

struct ModeHomeScreen {
    BobzyMode::HomeManager* manager = nullptr;
    BobzyMode::HomePanel* panel = nullptr;
    BobzyMode::swipe* pager = nullptr;
    engine::ui::Button* btnNext = nullptr;
    engine::ui::Button* btnPrev = nullptr;
    engine::ui::Button* btnSetting = nullptr;
    engine::ui::Button *btnMix = nullptr, *btnSolo = nullptr, *btnChallenge = nullptr;
    std::vector<engine::ui::Button*> dots;
    CharacterHome* band = nullptr;
};

// The pages, in order.
const std::vector<BobzyMode::Mode>& ModeHomePages();
ModeHomeScreen BuildModeHome(engine::Transform* canvas);
