/*
 * Holds a clip's samples, interleaved by channel, and tracks whether they are loaded. A clip
 * either starts zero-filled and writable or has a generator that makes its samples on demand, on
 * the caller's thread or a worker. Both load paths claim the Loading state under the mutex before
 * calling Make, so two threads never synthesize the same clip at once. Make then stores the
 * outcome and wakes the waiting threads.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

// Sizes are clamped rather than rejected; a frequency of at least 1 keeps length() from dividing
// by zero.
AudioClip::AudioClip(std::string name, int64_t frames, int channels, int frequency)
    : name_(std::move(name)),
      frames_(std::max<int64_t>(frames, 0)),
      channels_(std::max(channels, 1)),
      frequency_(std::max(frequency, 1)) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int64_t frames, int channels,
                                             int frequency) {
    auto c =
        std::shared_ptr<AudioClip>(new AudioClip(std::move(name), frames, channels, frequency));
    c->data_.assign(size_t(c->frames_ * c->channels_), 0.0f);
    c->state_ = AudioDataLoadState::Loaded;
    return c;
}

// Makes no samples yet. The generator must return exactly frames * channels values, or the load
// fails.
std::shared_ptr<AudioClip> AudioClip::CreateSynthesized(std::string name, int64_t frames,
                                                        int channels, int frequency,
                                                        Generator make) {
    auto c =
        std::shared_ptr<AudioClip>(new AudioClip(std::move(name), frames, channels, frequency));
    c->make_ = std::move(make);
    return c;
}

std::shared_ptr<AudioClip> AudioClip::CreateFailed(std::string name) {
    auto c = std::shared_ptr<AudioClip>(new AudioClip(std::move(name), 0, 1, 48000));
    c->state_ = AudioDataLoadState::Failed;
    return c;
}

float AudioClip::length() const {
    return float(double(frames_) / frequency_);
}

AudioDataLoadState AudioClip::loadState() const {
    std::lock_guard lock(mu_);
    return state_;
}

namespace {
// Workers making clip data; joined when the program ends so none outlives what it uses.
class ClipWorkers {
  public:
    ~ClipWorkers() {
        // The threads are moved out first so that joining, which can last as long as a synthesis,
        // happens without the lock.
        std::vector<std::thread> all;
        {
            std::lock_guard lock(mu_);
            all.swap(threads_);
        }
        for (auto& t : all)
            t.join();
    }
    void Run(std::function<void()> job) {
        std::lock_guard lock(mu_);
        // One thread per job; finished ones stay in the list until the destructor joins them.
        threads_.emplace_back(std::move(job));
    }

  private:
    std::mutex mu_;
    std::vector<std::thread> threads_;
};
ClipWorkers& Workers() {
    static ClipWorkers w;
    return w;
}
}  // namespace

bool AudioClip::LoadAudioData() {
    Generator make;
    {
        std::unique_lock lock(mu_);
        // A load already running on another thread is waited for, not repeated. The wait releases
        // the lock, which Make needs to finish.
        loaded_.wait(lock, [this] { return state_ != AudioDataLoadState::Loading; });
        if (state_ == AudioDataLoadState::Loaded) return true;
        if (state_ == AudioDataLoadState::Failed || !make_) return false;
        state_ = AudioDataLoadState::Loading;
        make = make_;
    }
    return Make(make);
}

void AudioClip::LoadAudioDataAsync() {
    Generator make;
    {
        std::lock_guard lock(mu_);
        // A failed clip is not tried again, and one that is loading or loaded is left alone.
        if (state_ != AudioDataLoadState::Unloaded || !make_) return;
        state_ = AudioDataLoadState::Loading;
        make = make_;
    }
    // The job shares ownership of the clip, so the clip outlives the synthesis even if every other
    // owner lets go.
    Workers().Run([self = shared_from_this(), make] { self->Make(make); });
}

void AudioClip::LoadForPlaying() {
    // With a windowed engine the frame must not stall, so the clip may still be loading on return.
    // Otherwise the load finishes, or fails, before this returns.
    if (Engine::Current() && !Engine::Get().options().headless) {
        LoadAudioDataAsync();
    } else {
        LoadAudioData();
    }
}

// Call with the state set to Loading and mu_ released, since it is locked again here.
bool AudioClip::Make(const Generator& make) {
    // Synthesis runs outside the lock so the mixer never waits for it.
    std::vector<float> data = make();
    std::lock_guard lock(mu_);
    // A stereo clip of 100 frames needs exactly 200 values; 199 or 201 fail it.
    bool ok = data.size() == size_t(frames_ * channels_);
    if (!ok) {
        Log::Errorf("AudioClip ", name_, ": synthesis gave ", data.size(), " values, expected ",
                    frames_ * channels_);
        data_.clear();
        state_ = AudioDataLoadState::Failed;
    } else {
        data_ = std::move(data);
        state_ = AudioDataLoadState::Loaded;
    }
    // Failure is announced too, or a thread waiting in LoadAudioData would never wake.
    loaded_.notify_all();
    return ok;
}

bool AudioClip::UnloadAudioData() {
    std::lock_guard lock(mu_);
    // Only synthesized data can be made again; written data would be lost.
    if (!make_ || state_ != AudioDataLoadState::Loaded) return false;
    // The swap gives the memory back; clear() would keep the capacity.
    std::vector<float>().swap(data_);
    state_ = AudioDataLoadState::Unloaded;
    return true;
}

bool AudioClip::GetData(std::span<float> out, int64_t offsetFrames) const {
    std::lock_guard lock(mu_);
    if (state_ != AudioDataLoadState::Loaded || frames_ == 0) {
        std::fill(out.begin(), out.end(), 0.0f);
        Log::Warningf("AudioClip ", name_, ": GetData on a clip without loaded data");
        return false;
    }
    const int64_t total = frames_ * channels_;
    // The second modulo brings negative offsets into range: with 100 stereo frames, offset -1
    // becomes frame 99 and index 198.
    int64_t i = (offsetFrames % frames_ + frames_) % frames_ * channels_;
    for (float& v : out) {
        v = data_[size_t(i)];
        // Wraps at the end, so a buffer longer than the clip gets it repeated.
        if (++i == total) i = 0;
    }
    return true;
}

bool AudioClip::SetData(std::span<const float> in, int64_t offsetFrames) {
    std::lock_guard lock(mu_);
    if (state_ != AudioDataLoadState::Loaded || frames_ == 0) {
        Log::Warningf("AudioClip ", name_, ": SetData on a clip without loaded data");
        return false;
    }
    make_ = nullptr;  // written data cannot be made again, so it is never unloaded
    const int64_t total = frames_ * channels_;
    // Wraps like GetData; input longer than the clip overwrites what it wrote first.
    int64_t i = (offsetFrames % frames_ + frames_) % frames_ * channels_;
    for (float v : in) {
        data_[size_t(i)] = v;
        if (++i == total) i = 0;
    }
    return true;
}

}  // namespace engine
