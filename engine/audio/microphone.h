#pragma once
// Microphones: a device list and recording into a looping clip. Backed by SDL capture devices
// on the desktop; headless (and in tests) only synthetic devices exist, fed by an injected
// signal and advanced with the virtual audio clock.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

struct MicrophoneSignal {
    enum class Kind { Silence, Constant, Sine };
    Kind kind = Kind::Silence;
    float value = 0.0f;      // the constant, or the sine's amplitude
    float frequency = 0.0f;  // the sine's Hz

    static MicrophoneSignal Silence() { return {}; }
    static MicrophoneSignal Constant(float v) { return {Kind::Constant, v, 0.0f}; }
    static MicrophoneSignal Sine(float hz, float amplitude) { return {Kind::Sine, amplitude, hz}; }
    // Sample `index` of a recording at `rate` (index 0 is the first sample recorded).
    float Sample(int64_t index, int rate) const;
};

class Microphone {
  public:
    static std::vector<std::string> devices();
    // Starts recording `device` ("" = the first device) into a clip of lengthSec * frequency
    // mono frames; with `loop` it wraps, else it ends when full. Null when there is no such
    // device or the request is bad (logged). A device already recording starts over.
    static AudioClipPtr Start(const std::string& device, bool loop, int lengthSec, int frequency);
    static void End(const std::string& device);
    static bool IsRecording(const std::string& device);
    // The frame of the clip the next sample goes to; 0 when not recording.
    static int64_t GetPosition(const std::string& device);
};

// Test control: synthetic devices for the running engine.
class MicrophoneTest {
  public:
    static constexpr const char* kDefaultDevice = "Synthetic Microphone";
    // Adds the device (or changes its signal from the next recorded sample on).
    static void Inject(const MicrophoneSignal& signal, const std::string& device = kDefaultDevice);
    static void Remove(const std::string& device = kDefaultDevice);
};

}  // namespace engine
