#pragma once
// The audio service: owns the mixing core and the SDL devices. With an output device the SDL
// callback mixes 48 kHz stereo float and drives the audio clock; headless, with SDL's "dummy"
// driver or when no device opens, a virtual clock advances with the frames' real time, so runs
// are deterministic and every call still behaves (only silently).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/microphone.h"
#include "engine/core/engine.h"

namespace engine {

class AudioMixCore;

class AudioSystem : public EngineService {
  public:
    static constexpr int kSampleRate = 48000;

    AudioSystem();
    ~AudioSystem() override;

    void BeginFrame() override;
    void EndFrame(float realDt) override;
    void Shutdown() override;
    // In the background the output device stands still, so no sound plays on.
    void ApplicationPause(bool paused) override;
    bool outputPaused() const { return outputPaused_; }

    bool deviceOpen() const { return outputDevice_ != 0; }
    int64_t dspFrames() const;
    double dspTime() const { return double(dspFrames()) / kSampleRate; }

    // Test hooks for the virtual clock (false, and nothing done, while a device drives it):
    // moves the clock and every source `frames` ahead without mixing...
    bool AdvanceFrames(int64_t frames);
    // ...or mixes the next `frames` frames into interleaved stereo `out` (2 * frames floats).
    bool MixFrames(float* out, int64_t frames);

    // Internal.
    const std::shared_ptr<AudioMixCore>& core() const { return core_; }
    std::vector<std::string> MicrophoneDevices() const;
    AudioClipPtr StartMicrophone(const std::string& device, bool loop, int lengthSec,
                                 int frequency);
    void EndMicrophone(const std::string& device);
    bool MicrophoneRecording(const std::string& device) const;
    int64_t MicrophonePosition(const std::string& device) const;
    void InjectMicrophone(const std::string& device, const MicrophoneSignal& signal);
    void RemoveMicrophone(const std::string& device);

  private:
    struct CaptureSink;
    static void OnCapture(void* user, uint8_t* stream, int len);
    void OpenOutput();
    void CloseDevices();
    std::string ResolveDevice(const std::string& device) const;
    void CloseCapture(const std::string& device);

    std::shared_ptr<AudioMixCore> core_;
    bool sdlAudio_ = false;  // the SDL audio subsystem was initialised by us
    uint32_t outputDevice_ = 0;
    bool outputPaused_ = false;
    double realTime_ = 0.0;   // virtual clock: real seconds seen in EndFrame
    int64_t hookFrames_ = 0;  // frames moved by the test hooks
    std::map<std::string, std::pair<uint32_t, std::unique_ptr<CaptureSink>>> captures_;
};

// The audio clock of the running engine (0 without one).
struct AudioSettings {
    static constexpr int kOutputSampleRate = AudioSystem::kSampleRate;
    static int outputSampleRate() { return kOutputSampleRate; }
    static double dspTime();
    static int64_t dspFrames();
};

}  // namespace engine
