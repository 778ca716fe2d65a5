/*
 * Matches template names to mini-games so that a type can be read cheaply. TemplateMiniGame looks
 * in the table first and reads the prefab's own controller only on a miss, so a renamed prefab
 * without a renamed row takes the slower path.
 */
#include "minigames/level_registry.h"

#include "core/level_controller.h"
#include "engine/core/log.h"

const std::vector<LevelTemplateInfo>& LevelTemplateInfos() {
    // A row's position says nothing about its type: CutMeat62 stands between Lv8 and Lv9, so rows
    // have to be found by name.
    static const std::vector<LevelTemplateInfo> all = {
        {"CrewMatch", TypeMiniGame::Lv1},        {"ThrowWord", TypeMiniGame::Lv2},
        {"KissPrincess", TypeMiniGame::Lv3},     {"HandCatch", TypeMiniGame::Lv4},
        {"DropCandy", TypeMiniGame::Lv5},        {"PlantingRadishes", TypeMiniGame::Lv6},
        {"HelpTheBoy", TypeMiniGame::Lv7},       {"TeddyBear", TypeMiniGame::Lv8},
        {"CutMeat62", TypeMiniGame::Lv62},       {"GiveCoinOnHole", TypeMiniGame::Lv9},
        {"HalfChallenge", TypeMiniGame::Lv10},   {"CutBread", TypeMiniGame::Lv11},
        {"CutLineBoom", TypeMiniGame::Lv12},     {"PiercingNeedles", TypeMiniGame::Lv13},
        {"PourHuman", TypeMiniGame::Lv14},       {"CutHair", TypeMiniGame::Lv15},
        {"CutMeat", TypeMiniGame::Lv16},         {"Extinguishthefire", TypeMiniGame::Lv17},
        {"DrillController", TypeMiniGame::Lv18}, {"CatchBall", TypeMiniGame::Lv19},
        {"PerfectBurger", TypeMiniGame::Lv20},   {"ShapeRotate", TypeMiniGame::Lv21},
        {"CookieMan", TypeMiniGame::Lv22},       {"MatchWings", TypeMiniGame::Lv23},
        {"CookieGame", TypeMiniGame::Lv24},      {"BuildBright", TypeMiniGame::Lv25},
        {"MusicStage", TypeMiniGame::BobzyMode},
    };
    return all;
}

// The match is exact, letter case included, and the first hit wins. The pointer stays valid
// because the table is a constant static.
const LevelTemplateInfo* FindLevelTemplate(const std::string& name) {
    for (const LevelTemplateInfo& e : LevelTemplateInfos())
        if (name == e.name) return &e;
    return nullptr;
}

std::optional<TypeMiniGame> TemplateMiniGame(const engine::PrefabRef& prefab) {
    if (!prefab) return std::nullopt;
    if (const LevelTemplateInfo* e = FindLevelTemplate(prefab->name())) return e->type;
    engine::Log::Warningf("Level template ", prefab->name(),
                          " has no registry line; building it to read its mini-game");
    LevelController* lc = prefab->AssetComponent<LevelController>();
    // A template without a controller gives the same empty answer as a missing one.
    if (!lc) return std::nullopt;
    return lc->typeMiniGame;
}
