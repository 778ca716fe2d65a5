#pragma once
// The listener: the global output volume and pause. A paused listener freezes every source
// (scheduled starts slide with it) while the audio clock runs on.
#include "engine/core/component.h"

namespace engine {

class AudioListener : public Component {
  public:
    static float volume();
    static void SetVolume(float v);  // clamped to 0..1
    static bool pause();
    static void SetPause(bool paused);
};

}  // namespace engine
