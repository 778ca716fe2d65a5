/*
 * Fills the music and effect tables with clips fetched by sound name, and answers lookups by type.
 */
#include "app/sound_data.h"

#include "engine/audio/audio_clips.h"
#include "engine/core/log.h"

engine::AudioClipPtr SoundData::GetSound(SoundType soundType) const {
    auto it = soundCollection.find(soundType);
    // A null clip counts as missing too, since the builders store what AudioClips::Get returns
    // without checking it.
    if (it == soundCollection.end() || !it->second) {
        engine::Log::Error(std::string("SoundCollection does not have ") +
                           SoundTypeName(soundType));
        return nullptr;
    }
    return it->second;
}

namespace {
// Keep this test in step with the list in MusicTable: a type added to only one of them ends up in
// both tables or in neither.
bool IsMusic(SoundType t) {
    return t == SoundType::BG_Gameplay || t == SoundType::Home;
}
}  // namespace

SoundData SoundData::MusicTable() {
    SoundData d;
    for (SoundType t : {SoundType::BG_Gameplay, SoundType::Home})
        d.soundCollection[t] = engine::AudioClips::Get(SoundTypeName(t));
    return d;
}

SoundData SoundData::EffectTable() {
    SoundData d;
    for (int i = 0; i < kSoundTypeCount; ++i) {
        auto t = SoundType(i);
        if (!IsMusic(t)) d.soundCollection[t] = engine::AudioClips::Get(SoundTypeName(t));
    }
    return d;
}
