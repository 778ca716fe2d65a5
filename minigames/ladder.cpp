#include "minigames/ladder.h"

LadderTemplates GameLadder() {
    LadderTemplates t;
    return t;
}
