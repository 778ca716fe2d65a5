#pragma once
// The game's clips by name. There are no sound files: each name picks a synthesized recipe
// (effects by keyword or by a hash of the name, music for background and loop names), and the
// same name always gives the same clip object.
#include <cstdint>
#include <string>

#include "engine/audio/audio_clip.h"

namespace engine {

class AudioClips {
  public:
    // An effect, or a song for music names ("BG_...", "...Music", "Home", "...Loop"...).
    static AudioClipPtr Get(const std::string& name);
    // A loop of exactly FramesFor(lengthSeconds) frames: a song for music names, else one layer
    // (drums, bass, chords, lead, voice or percussion, by keyword or hash) on the shared grid.
    static AudioClipPtr Get(const std::string& name, double lengthSeconds);
    // round(seconds * 48000).
    static int64_t FramesFor(double seconds);
};

}  // namespace engine
