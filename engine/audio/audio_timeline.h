#pragma once
// A clock of sample frames for a group of sources (a song's layers, a stage's loops): it counts
// with the audio clock while it runs, and pausing it freezes its sources on the same frame, so
// they resume in step with it. Starts are placed on its frames (AudioSource::PlayAtTimelineFrame).
#include <cstdint>
#include <memory>

namespace engine {

class AudioMixCore;
struct AudioTimelineState;

class AudioTimeline {
  public:
    // A running timeline at frame 0 on the running engine's audio clock.
    static std::shared_ptr<AudioTimeline> Create();
    ~AudioTimeline();
    AudioTimeline(const AudioTimeline&) = delete;
    AudioTimeline& operator=(const AudioTimeline&) = delete;

    // Frames counted so far.
    int64_t frames() const;
    // The earliest frame a start asked for now sounds on: now headless, a device buffer ahead
    // with a device (so starts asked for in one frame share a frame).
    int64_t StartFrame() const;
    bool paused() const;
    void SetPaused(bool on);

    // Internal.
    const std::shared_ptr<AudioTimelineState>& state() const { return state_; }

  private:
    AudioTimeline() = default;
    std::shared_ptr<AudioMixCore> core_;
    std::shared_ptr<AudioTimelineState> state_;
};

using AudioTimelinePtr = std::shared_ptr<AudioTimeline>;

}  // namespace engine
