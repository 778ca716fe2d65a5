#include "tap_games.h"

#include "minigames/tap_timing/tap_timing_templates.h"

const std::vector<TapGameCase>& TapGames() {
    // Win and loss times follow each game's ending: motion (its drop time), then the panel delay.
    static const std::vector<TapGameCase> games = {
        {"CrewMatch", CrewMatchTemplate, 0.35f + 1.0f, 0.35f + 1.3f, true, true},
        {"ThrowWord", ThrowWordTemplate, 0.35f + 1.0f, 0.35f + 1.3f, false, true},
        {"KissPrincess", KissPrincessTemplate, 0.5f + 2.0f, 1.3f, true, false},
        {"HandCatch", HandCatchTemplate, 0.15f + 1.0f, 0.15f + 1.3f, false, true},
        // The drop, the foam rising, the burst fading in and growing, then the panel.
        {"DropCandy", DropCandyTemplate, 0.3f + 0.35f + 0.1f + 0.3f + 1.0f, 1.2f + 1.3f, true,
         true},
        // The seed's fall and a beat, the growing second, then the win's own delay.
        {"PlantingRadishes", PlantingRadishesTemplate, 0.6f + 0.1f + 1.0f + 1.3f, 1.3f, true,
         false},
        // The axe's flight, the drop, the boy's run (2 s to the toilet, 1 s to where he stops).
        {"HelpTheBoy", HelpTheBoyTemplate, 0.35f + 1.0f + 2.0f + 1.3f, 0.35f + 1.0f + 1.0f + 1.3f,
         true, true},
        {"CutMeat62", CutMeat62Template, 3.0f, 3.0f, true, false},
        // Rope down, claw closing, a pause, rope up, then the panel.
        {"TeddyBear", TeddyBearTemplate, 0.8f + 0.2f + 0.3f + 0.8f + 1.0f, 1.3f, false, false},
    };
    return games;
}
