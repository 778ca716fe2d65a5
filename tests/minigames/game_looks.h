#pragma once
// The templates whose first frame of play is rendered by the look test, by name.
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/prefab.h"

struct GameLook {
    std::string name;
    engine::PrefabRef (*make)();
};

const std::vector<GameLook>& GameLooks();
inline void PrintTo(const GameLook& c, std::ostream* os) {
    *os << c.name;
}
