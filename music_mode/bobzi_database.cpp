#include "music_mode/bobzi_database.h"

#include "engine/audio/audio_clips.h"
#include "engine/core/engine.h"
#include "music_mode/character_figure.h"
#include "music_mode/game_data_scripable.h"

using namespace engine;

namespace {
// The loops of each character entry, by id: the recipe picks the layer from the words of the
// name (drums, bass, chords, lead, voice, percussion), all on one key, tempo and progression.
const std::vector<std::vector<std::string>> kLoops = {
    {"Bobzi_Kick_Drum"},
    {"Bobzi_Hat_Perc"},
    {"Bobzi_Bass_A", "Bobzi_Bass_B"},
    {"Bobzi_Chord_Pad"},
    {"Bobzi_Lead_A", "Bobzi_Lead_B", "Bobzi_Lead_C"},
    {"Bobzi_Voice_Hum"},
    {"Bobzi_Clap_Perc"},
    {"Bobzi_Bass_Wobble"},
    {"Bobzi_Arp_Lead"},
    {"Bobzi_Keys_Chord"},
    {"Bobzi_Shaker_Perc"},
    {"Bobzi_Choir_Voice_A", "Bobzi_Choir_Voice_B"},
};

struct Held {
    std::vector<BobziDatabasePtr> all;
};
}  // namespace

namespace bobzi {

const std::vector<BobziDatabasePtr>& AllDatabases() {
    Held& h = Engine::CurrentLocal<Held>();
    if (!h.all.empty()) return h.all;
    for (const CharacterData& c : GameDataScripable::Default().charaterDatas) {
        auto d = std::make_shared<BobziDatabase>();
        d->characterData = &c;
        d->icon = c.iconShop;
        const auto& names = kLoops[size_t(c.id) % kLoops.size()];
        for (const std::string& n : names)
            d->clips.push_back(AudioClips::Get(n, kBarSeconds));
        d->animationObj = CharacterFigureTemplate(c);
        h.all.push_back(std::move(d));
    }
    return h.all;
}

BobziDatabasePtr DatabaseFor(int characterId) {
    for (const auto& d : AllDatabases())
        if (d->characterData && d->characterData->id == characterId) return d;
    return nullptr;
}

}  // namespace bobzi
