#pragma once
// One sound of the stage: its slot icon, its loops (one bar each, played one per bar in order),
// the figure shown on a spot that holds it and its shop entry. Shared and read-only.
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/prefab.h"
#include "engine/render/sprite.h"
#include "music_mode/character_data.h"

struct BobziDatabase {
    engine::SpritePtr icon;
    std::vector<engine::AudioClipPtr> clips;
    engine::PrefabRef animationObj;                // a CharacterAnimation at its root
    const CharacterData* characterData = nullptr;  // null: a free sound with no shop entry

    void SetCharacterData(const CharacterData* data) { characterData = data; }
    // Free when it has no shop entry.
    bool HasUnlock() const { return !characterData || characterData->HasUnlock(); }
};

using BobziDatabasePtr = std::shared_ptr<const BobziDatabase>;

namespace bobzi {
// The length of every loop: one bar of the stage.
constexpr double kBarSeconds = 4.8;

// One sound per character entry of the mode's data, in shop order; made once per engine.
const std::vector<BobziDatabasePtr>& AllDatabases();
// The sound of a character entry; null for an unknown id.
BobziDatabasePtr DatabaseFor(int characterId);
}  // namespace bobzi
