#pragma once
// A stand-in for a clip animator: named states played from their start, each a short pop-in or
// fade-out of a target (scale and canvas-group alpha) on the popup tween domain, so that the
// main domain's kill-all never freezes a screen half-faded.
#include <map>
#include <string>

#include "engine/engine.h"
#include "engine/ui/canvas.h"

class StateAnimator : public engine::Component {
  public:
    struct Clip {
        float length = 0.3f;
        bool closing = false;  // shrinks and fades out; otherwise pops in
    };

    std::map<std::string, Clip> clips;
    std::string defaultState;  // played each time the object is enabled
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::CanvasGroup> group;

    // An animator on `root` for `target` (its scale and a new canvas group) with an `opening`
    // state that pops in for `length` seconds, played each time `root` is enabled when
    // `onEnable`. Closing states are added to `clips`.
    static StateAnimator* Add(engine::GameObject* root, engine::GameObject* target,
                              const std::string& opening, float length, bool onEnable = true);

    // Plays a state from its start (layer 0, time 0); an unknown state only records its name.
    void Play(const std::string& state);
    const std::string& currentState() const { return current_; }
    int playCount(const std::string& state) const;

    void OnEnable() override;

  private:
    std::string current_;
    std::map<std::string, int> plays_;
};
