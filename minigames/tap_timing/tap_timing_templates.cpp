#include "minigames/tap_timing/tap_timing_templates.h"

void AddTapTimingTemplates(LadderTemplates& ladder) {
    for (auto make :
         {CrewMatchTemplate, HandCatchTemplate, DropCandyTemplate, PlantingRadishesTemplate})
        ladder.easy.push_back(make());
    for (auto make :
         {ThrowWordTemplate, KissPrincessTemplate, TeddyBearTemplate, GiveCoinOnHoleTemplate})
        ladder.normal.push_back(make());
    for (auto make : {CutMeat62Template, HelpTheBoyTemplate})
        ladder.hard.push_back(make());
}
