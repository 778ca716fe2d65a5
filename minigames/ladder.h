#pragma once
// The level templates of the game, by group: the ladder is all easy, then all normal, then all
// hard templates; the event list is indexed by mini-game value; the specials hold the music stage.
#include <vector>

#include "engine/core/prefab.h"

struct LadderTemplates {
    std::vector<engine::PrefabRef> easy, normal, hard;
    std::vector<engine::PrefabRef> halloween;
    std::vector<engine::PrefabRef> specials;
};

// Every family of mini-games adds its templates here.
LadderTemplates GameLadder();
