#pragma once
// The clip player: clips added by name, played (one at a time) from their start, stopped,
// asked whether they play.
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/animation_clip.h"

namespace engine {

struct AnimationClipState {
    std::string name;
    AnimationClipPtr clip;
    float time = 0;
    float speed = 1;
    bool enabled = false;
    float length() const { return clip ? clip->length() : 0; }
    float normalizedTime() const { return length() > 0 ? time / length() : 0; }
};

class Animation : public Component {
  public:
    // The default clip (played by Play() and, with playAutomatically, when enabled).
    AnimationClipPtr clip() const { return default_; }
    void SetClip(AnimationClipPtr c);
    bool playAutomatically = true;

    void AddClip(AnimationClipPtr clip, const std::string& name);
    void RemoveClip(const std::string& name);
    AnimationClipPtr GetClip(const std::string& name) const;
    int GetClipCount() const { return int(states_.size()); }
    AnimationClipState* operator[](const std::string& name);

    // False (and a log line) when there is no such clip.
    bool Play();
    bool Play(const std::string& name);
    void CrossFade(const std::string& clipName, float fadeLength = 0.3f) { Play(clipName); }
    void Stop();
    void Stop(const std::string& name);
    void Rewind(const std::string& name);
    bool isPlaying() const;
    bool IsPlaying(const std::string& name) const;
    // Applies the current pose without advancing.
    void Sample();

    void Advance(float dt);
    void OnEnable() override;
    void OnDisable() override;

  private:
    std::vector<AnimationClipState> states_;
    AnimationClipPtr default_;
    bool autoPlayed_ = false;
};

}  // namespace engine
