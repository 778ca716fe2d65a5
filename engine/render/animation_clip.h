#pragma once
// A clip: keyframed tracks that move, scale, rotate, tint or (de)activate an object or one of its
// children (by path), with timed events that call named methods on the animated object.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/messages.h"

namespace engine {

class GameObject;

enum class AnimatedProperty {
    LocalPosition,
    LocalScale,
    LocalEulerAngles,
    Color,
    Alpha,
    Active,
    Custom
};

struct ClipKey {
    float time = 0;
    float v[4] = {0, 0, 0, 0};
};

struct AnimationTrack {
    std::string path;  // child path from the animated object ("" is the object itself)
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    std::vector<ClipKey> keys;                       // sorted by time
    std::function<void(GameObject*, float)> setter;  // Custom tracks
};

struct AnimationEvent {
    float time = 0;
    std::string functionName;
    MessageArgs args;
};

enum class WrapMode { Once, Loop, PingPong, ClampForever };

class AnimationClip {
  public:
    explicit AnimationClip(std::string n = "", float length = 0)
        : name(std::move(n)), length_(length) {}
    std::string name;
    WrapMode wrapMode = WrapMode::Once;
    bool isLooping() const { return wrapMode == WrapMode::Loop || wrapMode == WrapMode::PingPong; }
    // The set length, or the time of the last key or event.
    float length() const;
    void SetLength(float l) { length_ = l; }

    // Builders (keys are (time, value) pairs).
    AnimationClip& Move(const std::string& path, std::vector<std::pair<float, Vec3>> keys);
    AnimationClip& Scale(const std::string& path, std::vector<std::pair<float, Vec3>> keys);
    AnimationClip& Rotate(const std::string& path, std::vector<std::pair<float, Vec3>> keys);
    AnimationClip& Tint(const std::string& path, std::vector<std::pair<float, Color>> keys);
    AnimationClip& Fade(const std::string& path, std::vector<std::pair<float, float>> keys);
    AnimationClip& SetActive(const std::string& path, std::vector<std::pair<float, bool>> keys);
    AnimationClip& Custom(const std::string& path, std::vector<std::pair<float, float>> keys,
                          std::function<void(GameObject*, float)> setter);
    AnimationClip& Event(float time, std::string functionName, MessageArgs args = {});

    const std::vector<AnimationTrack>& tracks() const { return tracks_; }
    const std::vector<AnimationEvent>& events() const { return events_; }

    // Applies the pose at `time` (clip time, already wrapped) to root's hierarchy.
    void Sample(GameObject* root, float time) const;
    // Clip time for a playing time under the wrap mode.
    float WrapTime(float t) const;
    // Sends the events met while playing time goes from `from` to `to` (unwrapped: a looping clip
    // sends its events once per loop); includeStart also sends those exactly at `from`.
    void FireEventsBetween(GameObject* root, float from, float to, bool includeStart) const;

  private:
    AnimationTrack& Add(const std::string& path, AnimatedProperty p);
    float length_ = 0;
    std::vector<AnimationTrack> tracks_;
    std::vector<AnimationEvent> events_;
};
using AnimationClipPtr = std::shared_ptr<AnimationClip>;

inline AnimationClipPtr MakeClip(std::string name, float length = 0,
                                 WrapMode wrap = WrapMode::Once) {
    auto c = std::make_shared<AnimationClip>(std::move(name), length);
    c->wrapMode = wrap;
    return c;
}

}  // namespace engine
