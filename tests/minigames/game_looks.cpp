#include "game_looks.h"

#include "minigames/tap_timing/tap_timing_templates.h"

const std::vector<GameLook>& GameLooks() {
    static const std::vector<GameLook> looks = {
        {"GiveCoinOnHole", GiveCoinOnHoleTemplate},
    };
    return looks;
}
