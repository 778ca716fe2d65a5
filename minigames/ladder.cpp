#include "minigames/ladder.h"

#include "minigames/own_sweep/own_sweep_templates.h"
#include "minigames/tap_timing/tap_timing_templates.h"

LadderTemplates GameLadder() {
    LadderTemplates t;
    AddTapTimingTemplates(t);
    AddOwnSweepTemplates(t);
    return t;
}
