#include "minigames/ladder.h"

#include "minigames/tap_timing/tap_timing_templates.h"

LadderTemplates GameLadder() {
    LadderTemplates t;
    AddTapTimingTemplates(t);
    return t;
}
