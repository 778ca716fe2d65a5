#pragma once
// Mixer assets: a tree of groups under "Master", and volume parameters (in dB) exposed by name.
// Sources route into a group; the mixing thread reads group volumes without locks.
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioMixer;

class AudioMixerGroup {
  public:
    const std::string& name() const { return name_; }
    std::shared_ptr<AudioMixer> audioMixer() const { return mixer_.lock(); }
    const std::shared_ptr<AudioMixerGroup>& parent() const { return parent_; }
    float volumeDb() const { return db_.load(std::memory_order_relaxed); }
    // This group's gain times its parents' (linear).
    float EffectiveGain() const;

  private:
    friend class AudioMixer;
    AudioMixerGroup(std::string name, std::weak_ptr<AudioMixer> mixer,
                    std::shared_ptr<AudioMixerGroup> parent);
    void SetVolumeDb(float db);

    std::string name_;
    std::weak_ptr<AudioMixer> mixer_;
    std::shared_ptr<AudioMixerGroup> parent_;
    std::atomic<float> db_{0.0f};
    std::atomic<float> gain_{1.0f};
};

using AudioMixerGroupPtr = std::shared_ptr<AudioMixerGroup>;

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
  public:
    static constexpr float kMinDb = -80.0f;  // silence
    static constexpr float kMaxDb = 20.0f;

    // A mixer holding one group, "Master".
    static std::shared_ptr<AudioMixer> Create(std::string name);

    const std::string& name() const { return name_; }
    const AudioMixerGroupPtr& master() const { return groups_.front(); }
    // A new group under `parent` (the master group when none is given).
    AudioMixerGroupPtr AddGroup(const std::string& name, AudioMixerGroupPtr parent = nullptr);
    AudioMixerGroupPtr FindGroup(const std::string& name) const;
    const std::vector<AudioMixerGroupPtr>& groups() const { return groups_; }

    // Exposes `group`'s volume under `parameter`; false when the name is taken or the group
    // belongs to another mixer.
    bool ExposeVolume(const std::string& parameter, const AudioMixerGroupPtr& group);
    // Sets an exposed volume in dB (clamped to kMinDb..kMaxDb); false for an unknown name.
    bool SetFloat(const std::string& parameter, float value);
    // Reads an exposed volume; false (and `value` untouched) for an unknown name.
    bool GetFloat(const std::string& parameter, float& value) const;

    static float DbToGain(float db);

  private:
    explicit AudioMixer(std::string name) : name_(std::move(name)) {}
    std::string name_;
    std::vector<AudioMixerGroupPtr> groups_;
    std::map<std::string, AudioMixerGroupPtr> exposed_;
};

using AudioMixerPtr = std::shared_ptr<AudioMixer>;

}  // namespace engine
