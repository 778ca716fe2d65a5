#pragma once
// The level templates of the one-tap games that carry their own motion.
#include "engine/core/prefab.h"
#include "minigames/ladder.h"

engine::PrefabRef HalfChallengeTemplate();
engine::PrefabRef CutBreadTemplate();
engine::PrefabRef CutLineBoomTemplate();
engine::PrefabRef CatchBallTemplate();
engine::PrefabRef PerfectBurgerTemplate();
engine::PrefabRef ShapeRotateTemplate();
engine::PrefabRef CookieManTemplate();
engine::PrefabRef MatchWingsTemplate();
engine::PrefabRef CookieGameTemplate();
engine::PrefabRef BuildBrightTemplate();

// The list tile's picture of one of these games; null for any other type.
engine::SpritePtr OwnSweepIcon(TypeMiniGame type);

// Puts them on the ladder by how hard they play.
void AddOwnSweepTemplates(LadderTemplates& ladder);
