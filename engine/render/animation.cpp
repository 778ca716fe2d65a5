/*
 * Plays named clips on one object, with a list of states that hold each clip's time, speed and
 * enabled flag. Play turns the other states off, rewinds the chosen one and shows its first pose;
 * Advance then moves the time on, applies the pose, sends the events passed and ends clips that do
 * not repeat. The component is registered with AnimationService while enabled, which calls
 * Advance.
 */
#include "engine/render/animation.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/animation_service.h"

namespace engine {

void Animation::SetClip(AnimationClipPtr c) {
    default_ = c;
    // A name that already has a clip keeps it; only a free name gets the new one.
    if (c && !GetClip(c->name)) AddClip(c, c->name);
}

void Animation::AddClip(AnimationClipPtr c, const std::string& clipName) {
    if (!c) return;
    for (auto& s : states_)
        if (s.name == clipName) {
            // Replacing a clip keeps the state's time, speed and enabled flag, so a playing state
            // carries on with the new clip.
            s.clip = c;
            return;
        }
    states_.push_back({clipName, c, 0, 1, false});
    if (!default_) default_ = c;
}

void Animation::RemoveClip(const std::string& clipName) {
    std::erase_if(states_, [&](const AnimationClipState& s) { return s.name == clipName; });
}

AnimationClipPtr Animation::GetClip(const std::string& clipName) const {
    for (auto& s : states_)
        if (s.name == clipName) return s.clip;
    return nullptr;
}

// The pointer goes into states_, so adding or removing clips can invalidate it.
AnimationClipState* Animation::operator[](const std::string& clipName) {
    for (auto& s : states_)
        if (s.name == clipName) return &s;
    return nullptr;
}

bool Animation::Play() {
    if (!default_) {
        Log::Warning("Animation.Play: there is no default clip");
        return false;
    }
    // Matched by clip rather than by name, since the default may have been added under a name
    // other than its own.
    for (auto& s : states_)
        if (s.clip == default_) return Play(s.name);
    return false;
}

bool Animation::Play(const std::string& clipName) {
    AnimationClipState* st = (*this)[clipName];
    if (!st) {
        Log::Warningf("The animation state ", clipName,
                      " could not be played because it couldn't be found!");
        return false;
    }
    for (auto& s : states_)
        s.enabled = false;
    st->enabled = true;
    st->time = 0;
    if (st->clip) {
        st->clip->Sample(gameObject(), 0);
        // Events at time 0 fire on the first advance.
    }
    // A state left at speed 0 would never advance, so it restarts at 1; other speeds are kept.
    st->speed = st->speed == 0 ? 1 : st->speed;
    return true;
}

void Animation::Stop() {
    for (auto& s : states_) {
        s.enabled = false;
        s.time = 0;
    }
}

void Animation::Stop(const std::string& clipName) {
    if (auto* s = (*this)[clipName]) {
        s->enabled = false;
        s->time = 0;
    }
}

void Animation::Rewind(const std::string& clipName) {
    if (auto* s = (*this)[clipName]) s->time = 0;
}

// A ClampForever clip still counts as playing after its end, because Advance never disables it.
bool Animation::isPlaying() const {
    for (auto& s : states_)
        if (s.enabled) return true;
    return false;
}

bool Animation::IsPlaying(const std::string& clipName) const {
    for (auto& s : states_)
        if (s.name == clipName) return s.enabled;
    return false;
}

void Animation::Sample() {
    for (auto& s : states_)
        if (s.enabled && s.clip) s.clip->Sample(gameObject(), s.clip->WrapTime(s.time));
}

void Animation::Advance(float dt) {
    // An event handler may destroy this component, so it is checked again before any member is
    // touched.
    Ref<Animation> self(this);
    for (size_t i = 0; i < states_.size(); ++i) {
        AnimationClipState& s = states_[i];
        if (!s.enabled || !s.clip) continue;
        float prev = s.time;
        // Time 0 means the clip has just started, so events at exactly 0 are included this once.
        bool first = prev == 0;
        s.time += dt * s.speed;
        // Shares ownership, so the clip outlives a handler that removes or replaces its state.
        AnimationClipPtr clip = s.clip;
        float len = clip->length();
        clip->Sample(gameObject(), clip->WrapTime(s.time));
        // With length 1, time 0.9 and a step of 0.2, a Once clip sends events after 0.9 up to 1,
        // then is switched off. Looping clips pass the unwrapped 1.1 so that events in the next
        // loop are met too.
        clip->FireEventsBetween(gameObject(), prev,
                                clip->isLooping() ? s.time : std::min(s.time, len), first);
        if (!self) return;
        // Handlers may have changed states_, so the index is checked and the state looked up again
        // instead of using s.
        if (i < states_.size() && !clip->isLooping() && clip->wrapMode != WrapMode::ClampForever &&
            states_[i].time >= len) {
            states_[i].enabled = false;
            states_[i].time = 0;
        }
    }
}

void Animation::OnEnable() {
    AnimationService::Get().Add(this);
    // autoPlayed_ is never reset, so enabling the object again does not restart the clip.
    if (playAutomatically && default_ && !autoPlayed_) {
        autoPlayed_ = true;
        Play();
    }
}

void Animation::OnDisable() {
    // Find, unlike Get, does not set up services, which matters when the engine is being torn
    // down.
    if (auto* s = AnimationService::Find()) s->Remove(this);
}

}  // namespace engine
