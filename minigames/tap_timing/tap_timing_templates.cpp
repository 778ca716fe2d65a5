/*
 * Builds the prefab of each tap-timing game once and appends it to the easy, normal or hard list
 * of the ladder; a second call on the same ladder would add them all again.
 */
#include "minigames/tap_timing/tap_timing_templates.h"

void AddTapTimingTemplates(LadderTemplates& ladder) {
    // The braces hold functions rather than prefabs, which works because they share one signature;
    // a prefab is made only when make() is called.
    for (auto make : {CrewMatchTemplate, HandCatchTemplate, DropCandyTemplate,
                      PlantingRadishesTemplate, PourHumanTemplate})
        ladder.easy.push_back(make());
    for (auto make :
         {ThrowWordTemplate, KissPrincessTemplate, TeddyBearTemplate, GiveCoinOnHoleTemplate,
          PiercingNeedlesTemplate, CutHairTemplate, DrillControllerTemplate})
        ladder.normal.push_back(make());
    for (auto make :
         {CutMeat62Template, HelpTheBoyTemplate, CutMeatTemplate, ExtinguishthefireTemplate})
        ladder.hard.push_back(make());
}
