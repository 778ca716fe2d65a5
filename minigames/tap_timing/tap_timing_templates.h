#pragma once
// The level templates of the tap-timing games.
#include "engine/core/prefab.h"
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

// Puts the nine on the ladder: the forgiving ones easy, the quick or narrow ones harder.
void AddTapTimingTemplates(LadderTemplates& ladder);
