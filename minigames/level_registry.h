#pragma once
// What the level list and the home tiles read of a level template without building it. Every
// template has one line in level_registry.cpp; a test checks each line against the built template.
#include <optional>
#include <string>
#include <vector>

#include "core/level_types.h"
#include "engine/core/prefab.h"

struct LevelTemplateInfo {
    const char* name;  // the template's prefab name
    TypeMiniGame type;
};

const std::vector<LevelTemplateInfo>& LevelTemplateInfos();
// The entry for this prefab name, or null.
const LevelTemplateInfo* FindLevelTemplate(const std::string& name);
// The mini-game a template plays: from its entry, or (with a warning, as it builds the template)
// from the template itself; nothing for a missing template.
std::optional<TypeMiniGame> TemplateMiniGame(const engine::PrefabRef& prefab);
