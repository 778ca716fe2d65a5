#pragma once
// The figure of a sound on a stage spot: it appears and disappears through its animator, loops
// its dance (cycling through several dances when it has them), and is greyed and frozen while
// another spot holds the solo focus.
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/render/animator.h"
#include "engine/render/skeleton_animation.h"

class CharacterAnimation : public engine::Component {
  public:
    static constexpr const char* kShowState = "Character_main_Show";
    static constexpr const char* kHideState = "Character_main_hide";
    static constexpr const char* kFxEvent = "PlayFxStart";
    static constexpr int kHideMs = 600;

    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    std::vector<std::string> animationName;
    int animCount = 0;
    engine::Ref<engine::Animator> Animator;
    std::function<void()> Action;

    void AnimShow(std::function<void()> callback);
    // Plays the hide state and destroys the figure 600 ms later (once, however often asked).
    void AnimHide();
    void StartAnimation();
    void EnableAnim();
    void DisableAnim();
    void SetOrderInLayer(int order);
    void PlayFxStart();
    void EventHideGame();
    bool Hiding() const { return hiding_; }

    void Awake() override;
    void Start() override;

  private:
    void AnimationState_Complete();
    bool hiding_ = false;
};
