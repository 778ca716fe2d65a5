/*
 * Builds the group tree and turns dB settings into linear gains. A named parameter leads SetFloat
 * to its group, which stores the new gain in an atomic; EffectiveGain later multiplies the gains
 * up to the root. The mixer owns its groups and they point back weakly, so neither keeps the other
 * alive in a cycle.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {

AudioMixerGroup::AudioMixerGroup(std::string name, std::weak_ptr<AudioMixer> mixer,
                                 std::shared_ptr<AudioMixerGroup> parent)
    : name_(std::move(name)), mixer_(std::move(mixer)), parent_(std::move(parent)) {}

void AudioMixerGroup::SetVolumeDb(float db) {
    db_.store(db, std::memory_order_relaxed);
    // Converted here once, so the mixing thread only multiplies.
    gain_.store(AudioMixer::DbToGain(db), std::memory_order_relaxed);
}

float AudioMixerGroup::EffectiveGain() const {
    float g = 1.0f;
    // Each group owns its parent, so the chain stays valid during the walk. Two nested groups at
    // -6 dB give about 0.5 * 0.5 = 0.25.
    for (const AudioMixerGroup* p = this; p; p = p->parent_.get())
        g *= p->gain_.load(std::memory_order_relaxed);
    return g;
}

float AudioMixer::DbToGain(float db) {
    // The formula would give 0.0001 at -80 dB; the floor has to be true silence.
    if (db <= kMinDb) return 0.0f;
    return std::pow(10.0f, std::min(db, kMaxDb) / 20.0f);
}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
    auto m = std::shared_ptr<AudioMixer>(new AudioMixer(std::move(name)));
    // Master goes in first because master() returns the front of the list. The mixer must already
    // be held by a shared_ptr for the group's weak link.
    m->groups_.push_back(
        std::shared_ptr<AudioMixerGroup>(new AudioMixerGroup("Master", m, nullptr)));
    return m;
}

AudioMixerGroupPtr AudioMixer::AddGroup(const std::string& name, AudioMixerGroupPtr parent) {
    if (!parent) parent = master();
    if (parent->audioMixer().get() != this) {
        Log::Errorf("AudioMixer ", name_, ": parent group ", parent->name(),
                    " belongs to another mixer; ", name, " goes under Master");
        parent = master();
    }
    auto g = std::shared_ptr<AudioMixerGroup>(
        new AudioMixerGroup(name, weak_from_this(), std::move(parent)));
    groups_.push_back(g);
    return g;
}

AudioMixerGroupPtr AudioMixer::FindGroup(const std::string& name) const {
    // Names aren't checked for duplicates, so the earliest group added wins.
    for (const auto& g : groups_)
        if (g->name() == name) return g;
    return nullptr;
}

bool AudioMixer::ExposeVolume(const std::string& parameter, const AudioMixerGroupPtr& group) {
    if (!group || group->audioMixer().get() != this || exposed_.count(parameter)) return false;
    exposed_[parameter] = group;
    return true;
}

bool AudioMixer::SetFloat(const std::string& parameter, float value) {
    auto it = exposed_.find(parameter);
    if (it == exposed_.end()) return false;
    // Checked before the clamp, which would let a NaN through.
    if (!std::isfinite(value)) {
        Log::Warningf("AudioMixer ", name_, ": ", parameter, " set to a non-number; kept");
        return false;
    }
    it->second->SetVolumeDb(std::clamp(value, kMinDb, kMaxDb));
    return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& value) const {
    auto it = exposed_.find(parameter);
    if (it == exposed_.end()) return false;
    value = it->second->volumeDb();
    return true;
}

}  // namespace engine
