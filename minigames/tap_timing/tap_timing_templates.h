#pragma once
// The level templates of the tap-timing games.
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
engine::PrefabRef GiveCoinOnHoleTemplate();
engine::PrefabRef PiercingNeedlesTemplate();
engine::PrefabRef PourHumanTemplate();
engine::PrefabRef CutHairTemplate();
engine::PrefabRef CutMeatTemplate();
engine::PrefabRef ExtinguishthefireTemplate();
engine::PrefabRef DrillControllerTemplate();

// The list tile's picture of one of the tap-timing games; null for any other type.
engine::SpritePtr TapTimingIcon(TypeMiniGame type);

// Puts them on the ladder: the forgiving ones easy, the quick or narrow ones harder.
void AddTapTimingTemplates(LadderTemplates& ladder);
