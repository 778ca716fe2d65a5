#pragma once
// The mixing state shared by the main thread and SDL's audio threads: the audio clock, the
// voices of every source and the microphone recordings. Everything here is guarded by `mu`;
// sources and the audio system hold it only for short updates, the mixer for one block.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/microphone.h"

namespace engine {

// One clip sounding on a source: its main clip or a one-shot.
struct AudioPlayhead {
    AudioClipPtr clip;
    int64_t start = 0;  // audio-clock frame of the first output frame
    bool started = false;
    bool active = false;
    int64_t pos = 0;     // clip frame
    double frac = 0.0;   // part of a frame; stays 0 while the rate is exactly 1
    float scale = 1.0f;  // one-shot volume scale
};

// A clock of frames that counts only while it runs; the voices on it stand still with it.
struct AudioTimelineState {
    int64_t frames = 0;
    bool paused = false;
};

struct AudioVoice {
    AudioPlayhead main;
    std::vector<AudioPlayhead> shots;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    bool paused = false;
    AudioMixerGroupPtr group;
    std::shared_ptr<AudioTimelineState> timeline;  // none: the voice follows the audio clock
    bool Sounding() const { return main.active || !shots.empty(); }
};

struct MicRecording {
    AudioClipPtr clip;
    bool loop = true;
    int frequency = 48000;
    int64_t startDsp = 0;  // audio-clock frame the recording began at (synthetic devices)
    int64_t written = 0;   // samples recorded so far
    bool recording = false;
    bool synthetic = false;
};

class AudioMixCore {
  public:
    static constexpr int kRate = 48000;

    // Mixes the next `frames` frames into interleaved stereo `out` (overwritten), or, with a null
    // `out`, moves every voice and recording just as mixing would. Caller holds `mu`.
    void Process(float* out, int64_t frames);

    // The frame a source started now begins at. Caller holds `mu`.
    int64_t PlayAnchor();
    // With a device, starts are placed one device buffer ahead so sources started in one frame
    // share a frame. Caller holds `mu`.
    void AnchorFrame();

    // Appends captured samples to a device's recording. Caller holds `mu`.
    void Capture(const std::string& device, const float* samples, int64_t count);

    std::mutex mu;
    int64_t dspFrames = 0;
    bool device = false;      // a real output device drives the clock
    int64_t deviceBlock = 0;  // its buffer size in frames
    int64_t frameAnchor = 0;
    std::vector<std::shared_ptr<AudioVoice>> voices;
    std::vector<std::shared_ptr<AudioTimelineState>> timelines;
    std::map<std::string, MicRecording> recordings;
    std::map<std::string, MicrophoneSignal> synthetic;  // injected test devices

  private:
    void Run(AudioPlayhead& p, bool loop, float pitch, float gain, int64_t t0, int64_t frames,
             float* out);
    static void Advance(AudioPlayhead& p, bool loop, double rate, int64_t frames);
    void Record(int64_t frames);
    static void WriteRing(AudioClip& clip, int64_t index, float v);
};

}  // namespace engine
