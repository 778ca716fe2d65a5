#include "minigames/own_sweep/own_sweep_templates.h"

void AddOwnSweepTemplates(LadderTemplates& ladder) {
    // A wide zone on a slow bar.
    ladder.easy.push_back(CatchBallTemplate());
    // One tap on a slow, even flap with a wide outline.
    ladder.easy.push_back(MatchWingsTemplate());
    for (auto make : {HalfChallengeTemplate, CutBreadTemplate, PerfectBurgerTemplate})
        ladder.normal.push_back(make());
    // Wide arcs, but three or four of them with the pointer speeding up.
    ladder.normal.push_back(CookieGameTemplate());
    // Three stops, the middle one on a narrow window.
    ladder.normal.push_back(BuildBrightTemplate());
    // Three cuts in a row, each on a narrower mark than a single-tap game.
    ladder.hard.push_back(CutLineBoomTemplate());
    // A fast spin with a few degrees to spare.
    ladder.hard.push_back(ShapeRotateTemplate());
    // Four stops in a row, two of them on upright tracks.
    ladder.hard.push_back(CookieManTemplate());
}
