#pragma once
// A stand-in for skeletal animation: the skeleton data names its animations (with lengths) and
// skins; tracks play them looping or once, raise a complete event at the end of every loop, run
// at a time scale, and the figure is drawn as a simple tinted puppet at its sorting order.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ui_event.h"
#include "engine/render/renderer.h"

namespace engine {

struct SkeletonData {
    std::map<std::string, float> animations;  // name -> duration in seconds
    std::vector<std::string> skins{"default"};
    float FindAnimationDuration(const std::string& name) const;  // -1 when there is none
    bool HasAnimation(const std::string& name) const { return animations.count(name) > 0; }
};

class TrackEntry {
  public:
    std::string animationName() const { return name_; }
    int trackIndex() const { return track_; }
    bool loop = false;
    float timeScale = 1;
    float delay = 0;
    float trackTime() const { return time_; }
    void SetTrackTime(float t) { time_ = t; }
    float animationEnd() const { return duration_; }
    bool isComplete() const { return loops_ > 0; }
    // Raised by this entry alone (in addition to the state's events).
    std::function<void(TrackEntry*)> Complete, Start, End;

  private:
    friend class SkeletonAnimationState;
    std::string name_;
    int track_ = 0;
    float time_ = 0, duration_ = 0;
    int loops_ = 0;
    bool started_ = false;
};

class SkeletonAnimationState {
  public:
    UiEvent<TrackEntry*> Complete, Start, End;
    float TimeScale = 1;

    // Replaces what the track plays; unknown names log an error and return null.
    TrackEntry* SetAnimation(int track, const std::string& name, bool loop);
    // Queues after the current entry (delay seconds after it completes, or at once when empty).
    TrackEntry* AddAnimation(int track, const std::string& name, bool loop, float delay);
    TrackEntry* GetCurrent(int track) const;
    void ClearTrack(int track);
    void ClearTracks();
    void Update(float dt);

    const SkeletonData* data = nullptr;

  private:
    struct Track {
        std::unique_ptr<TrackEntry> current;
        std::vector<std::unique_ptr<TrackEntry>> queue;
    };
    std::unique_ptr<TrackEntry> Make(int track, const std::string& name, bool loop);
    void EndEntry(std::unique_ptr<TrackEntry>& e);
    std::map<int, Track> tracks_;
    std::vector<std::unique_ptr<TrackEntry>> ended_;  // kept until the next update
};

class Skeleton {
  public:
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    const std::string& skin() const { return skin_; }
    // False when the data has no such skin.
    bool SetSkin(const std::string& name);
    void SetSlotsToSetupPose() {}
    const SkeletonData* data = nullptr;

  private:
    Color color_ = Color::White();
    std::string skin_ = "default";
};

class SkeletonAnimation : public Renderer {
  public:
    SkeletonAnimation();
    SkeletonData& skeletonData() { return data_; }
    void AddAnimation(const std::string& animationName, float duration) {
        data_.animations[animationName] = duration;
    }
    SkeletonAnimationState& AnimationState() { return state_; }
    Skeleton& skeleton() { return skeleton_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float s) { timeScale_ = s; }
    // The animation on track 0; setting it starts it with `loop`.
    std::string AnimationName() const;
    void SetAnimationName(const std::string& name);
    bool loop = false;
    Vec2 size{1, 2};  // world units of the figure

    void Advance(float dt);
    Bounds bounds() const override;
    void Draw(RenderContext& ctx) override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    SkeletonData data_;
    SkeletonAnimationState state_;
    Skeleton skeleton_;
    float timeScale_ = 1;
};

}  // namespace engine
