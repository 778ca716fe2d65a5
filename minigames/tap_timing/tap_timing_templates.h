#pragma once
// The level templates of the tap-timing drop-to-target games.
#include "core/level_types.h"
#include "engine/core/prefab.h"
#include "engine/render/sprite.h"
#include "minigames/ladder.h"

engine::PrefabRef CrewMatchTemplate();
engine::PrefabRef ThrowWordTemplate();
engine::PrefabRef KissPrincessTemplate();
engine::PrefabRef HandCatchTemplate();
engine::PrefabRef DropCandyTemplate();
engine::PrefabRef PlantingRadishesTemplate();
engine::PrefabRef HelpTheBoyTemplate();
engine::PrefabRef CutMeat62Template();
engine::PrefabRef TeddyBearTemplate();

// The list tile's picture of one of the nine; null for any other type.
engine::SpritePtr TapTimingIcon(TypeMiniGame type);

// Puts the nine on the ladder: the forgiving ones easy, the quick or narrow ones harder.
void AddTapTimingTemplates(LadderTemplates& ladder);
