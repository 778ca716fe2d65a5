#pragma once
// Advances animators, clip players and skeletal figures once per frame, after the per-frame
// handlers and delayed calls (with the tweens), in game time unless a component asks for real time.
#include <vector>

#include "engine/core/engine.h"

namespace engine {

class Animator;
class Animation;
class SkeletonAnimation;

class AnimationService : public EngineService {
  public:
    static AnimationService& Get();
    static AnimationService* Find();
    int Order() const override { return 60; }
    void Animate(float dt, float unscaledDt) override;
    void Shutdown() override;

    void Add(Animator* a);
    void Remove(Animator* a);
    void Add(Animation* a);
    void Remove(Animation* a);
    void Add(SkeletonAnimation* s);
    void Remove(SkeletonAnimation* s);

  private:
    std::vector<Animator*> animators_;
    std::vector<Animation*> clips_;
    std::vector<SkeletonAnimation*> skeletons_;
};

}  // namespace engine
