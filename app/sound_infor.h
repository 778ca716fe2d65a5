#pragma once
// A clip with a delay before it (designer data; nothing plays it on its own).
#include "engine/audio/audio_clip.h"

struct SoundInfor {
    float timedelay = 0;
    engine::AudioClipPtr audioClip;
};
