/*
 * Supplies the look test with its parameters, a table pairing each name with the function that
 * makes its template. Only function pointers are stored, so filling the table builds no template.
 */
#include "game_looks.h"

#include "minigames/own_sweep/own_sweep_templates.h"
#include "minigames/tap_timing/tap_timing_templates.h"

const std::vector<GameLook>& GameLooks() {
    // Built on the first call and shared afterwards. The names become test name suffixes, so they
    // must be unique and free of spaces and punctuation.
    static const std::vector<GameLook> looks = {
        {"GiveCoinOnHole", GiveCoinOnHoleTemplate},
        {"PiercingNeedles", PiercingNeedlesTemplate},
        {"PourHuman", PourHumanTemplate},
        {"CutHair", CutHairTemplate},
        {"CutMeat", CutMeatTemplate},
        {"Extinguishthefire", ExtinguishthefireTemplate},
        {"DrillController", DrillControllerTemplate},
        {"HalfChallenge", HalfChallengeTemplate},
        {"CutBread", CutBreadTemplate},
        {"CutLineBoom", CutLineBoomTemplate},
        {"CatchBall", CatchBallTemplate},
        {"PerfectBurger", PerfectBurgerTemplate},
        {"ShapeRotate", ShapeRotateTemplate},
        {"CookieMan", CookieManTemplate},
        {"MatchWings", MatchWingsTemplate},
        {"CookieGame", CookieGameTemplate},
        {"BuildBright", BuildBrightTemplate},
    };
    return looks;
}
