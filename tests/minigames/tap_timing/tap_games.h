#pragma once
// The nine drop-to-target games as test cases: their template and the delays of their endings.
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/prefab.h"

struct TapGameCase {
    std::string name;
    engine::PrefabRef (*make)();
    float winPanelAfter;   // seconds from the tap to the completion panel
    float losePanelAfter;  // seconds from the tap to the loss panel
    bool loseResetsSound;  // the loss goes through GameLose
    bool missMoves;        // a missed tap still moves the swept object
    // What is heard from the tap to the panel: the game's own ending, then the panel's sound.
    std::vector<std::string> winSounds;
    std::vector<std::string> loseSounds;
};

const std::vector<TapGameCase>& TapGames();
// Test names and messages show the game's name.
inline void PrintTo(const TapGameCase& c, std::ostream* os) {
    *os << c.name;
}
