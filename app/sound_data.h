#pragma once
// A clip table: one synthesized clip per sound of the catalogue.
#include <map>

#include "app/sound_type.h"
#include "engine/audio/audio_clip.h"

class SoundData {
  public:
    std::map<SoundType, engine::AudioClipPtr> soundCollection;
    // The clip for the value; none (and an error line) when the table lacks it.
    engine::AudioClipPtr GetSound(SoundType soundType) const;

    // The game's two tables: the music tracks, and every other sound.
    static SoundData MusicTable();
    static SoundData EffectTable();
};
