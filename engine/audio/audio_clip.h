#pragma once
// A clip of sample frames. Synthesized clips know their length at once and make their data on
// LoadAudioData (playing a clip loads it), so unplayed music costs no memory.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace engine {

enum class AudioDataLoadState { Unloaded, Loading, Loaded, Failed };

class AudioClip : public std::enable_shared_from_this<AudioClip> {
  public:
    using Generator = std::function<std::vector<float>()>;

    // A silent, loaded clip (for recording into or for code that writes its own samples).
    static std::shared_ptr<AudioClip> Create(std::string name, int64_t frames, int channels,
                                             int frequency);
    // A clip whose interleaved data `make` returns on load (frames * channels values).
    static std::shared_ptr<AudioClip> CreateSynthesized(std::string name, int64_t frames,
                                                        int channels, int frequency,
                                                        Generator make);
    // A clip that cannot be played (bad request); it reports Failed and never loads.
    static std::shared_ptr<AudioClip> CreateFailed(std::string name);

    const std::string& name() const { return name_; }
    float length() const;                        // seconds
    int64_t samples() const { return frames_; }  // sample frames
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    AudioDataLoadState loadState() const;

    // Makes the data (synchronously, or waits for a making already under way); true when the
    // clip is loaded afterwards.
    bool LoadAudioData();
    // Starts making the data on a worker thread and returns at once.
    void LoadAudioDataAsync();
    // Before playing: headless runs wait for the data so they stay the same run after run; a
    // window never holds a frame for synthesis, the clip sounds from when its data is ready.
    void LoadForPlaying();
    bool UnloadAudioData();

    // Interleaved values from frame `offsetFrames` on, wrapping past the end (a looping read).
    // Without loaded data it fills zeros and returns false.
    bool GetData(std::span<float> out, int64_t offsetFrames) const;
    bool GetData(float* out, size_t count, int64_t offsetFrames) const {
        return GetData(std::span<float>(out, count), offsetFrames);
    }
    // Writes interleaved values from frame `offsetFrames` on, wrapping past the end.
    bool SetData(std::span<const float> in, int64_t offsetFrames);

  private:
    friend class AudioMixCore;
    AudioClip(std::string name, int64_t frames, int channels, int frequency);
    // Runs the generator (state already Loading) and stores what it gives.
    bool Make(const Generator& make);

    const std::string name_;
    const int64_t frames_;
    const int channels_;
    const int frequency_;
    Generator make_;
    mutable std::mutex mu_;  // data_ and state_: the mixer and capture threads read and write them
    std::condition_variable loaded_;  // a making finished
    std::vector<float> data_;
    AudioDataLoadState state_ = AudioDataLoadState::Unloaded;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine
