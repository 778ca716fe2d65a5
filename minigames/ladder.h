#pragma once
// The level templates of the game, by group: the ladder is all easy, then all normal, then all
// hard templates; the event list is indexed by mini-game value; the specials hold the music stage.
#include <vector>

#include "core/level_types.h"
#include "engine/core/prefab.h"
#include "engine/render/sprite.h"

struct LadderTemplates {
    std::vector<engine::PrefabRef> easy, normal, hard;
    std::vector<engine::PrefabRef> halloween;
    std::vector<engine::PrefabRef> specials;
};

// Every family of mini-games adds its templates here.
LadderTemplates GameLadder();

// The list tile's picture of a mini-game, drawn once and kept; a plain card with a question
// mark for a game that has none yet.
engine::SpritePtr MiniGameIcon(TypeMiniGame type);
// That card, one for every game without a picture.
engine::SpritePtr PlaceholderIcon();
