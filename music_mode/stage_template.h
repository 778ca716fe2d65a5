#pragma once
// The music stages as level templates: five spots on a platform, the tray of sound slots, the
// spot panel and the HUD (bar fill, reset, home, shop and the fading tool buttons).
#include <vector>

#include "engine/core/prefab.h"
#include "engine/render/sprite.h"
#include "music_mode/mode.h"

namespace BobzyMode {

constexpr int kStageSpots = 5;

// The character ids each stage offers, in tray order (the solo stage: one per spot).
const std::vector<int>& StageSounds(Mode mode);
// A stage template: mix stages for Stage1..Stage3, the tap stage for StageSolo.
engine::PrefabRef MusicStageTemplate(Mode mode);
// The stage the core game plays as its special level.
engine::PrefabRef CoreSpecialStageTemplate();
// Its list tile: a band of three characters on a stage.
engine::SpritePtr MusicStageIcon();

}  // namespace BobzyMode
