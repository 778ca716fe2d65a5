#pragma once
// State machines of clips: named states (a clip each, with a length and looping), parameters
// (bool, trigger, int, float), transitions on conditions or at an exit time, a speed, and
// Play(state) that starts a state from its beginning on a layer. Clip events call named methods
// on the animator's object (Messages).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/animation_clip.h"

namespace engine {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;
};

struct AnimatorTransition {
    std::string destination;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // normalised time of the source state
};

struct AnimatorState {
    std::string name;
    AnimationClipPtr clip;  // may be empty: a state that only waits
    float speed = 1;
    std::string speedParameter;  // a float parameter multiplying the speed, if set
    std::vector<AnimatorTransition> transitions;
    float length() const;
    bool loop() const { return clip && clip->isLooping(); }
};

struct AnimatorLayer {
    std::string name;
    std::vector<AnimatorState> states;
    std::string defaultState;
    std::vector<AnimatorTransition> anyStateTransitions;
    AnimatorState* Find(const std::string& state);
    const AnimatorState* Find(const std::string& state) const;
};

class AnimatorController {
  public:
    explicit AnimatorController(std::string n = "") : name(std::move(n)) {}
    std::string name;
    std::vector<AnimatorLayer> layers;
    struct Parameter {
        AnimatorControllerParameterType type;
        float defaultValue;
    };
    std::map<std::string, Parameter> parameters;

    AnimatorController& AddParameter(const std::string& n, AnimatorControllerParameterType t,
                                     float def = 0);
    AnimatorLayer& AddLayer(const std::string& n);
    // Adds a state to a layer (creating layer 0 when needed); the first state is the default.
    AnimatorState& AddState(const std::string& n, AnimationClipPtr clip, int layer = 0);
    AnimatorController& AddTransition(const std::string& from, const std::string& to,
                                      std::vector<AnimatorCondition> conditions,
                                      bool hasExitTime = false, float exitTime = 1, int layer = 0);
    AnimatorController& AddAnyStateTransition(const std::string& to,
                                              std::vector<AnimatorCondition> conditions,
                                              int layer = 0);
};
using AnimatorControllerPtr = std::shared_ptr<AnimatorController>;

struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0;  // whole part: loops done
    float length = 0;
    float speed = 1;
    bool loop = false;
    bool IsName(const std::string& n) const { return name == n; }
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Component {
  public:
    AnimatorController* runtimeAnimatorController() const { return controller_.get(); }
    void SetController(AnimatorControllerPtr c);
    float speed() const { return speed_; }
    void SetSpeed(float s) { speed_ = s; }
    AnimatorUpdateMode updateMode() const { return updateMode_; }
    void SetUpdateMode(AnimatorUpdateMode m) { updateMode_ = m; }
    // Keep the current state and time when the object is disabled and enabled again.
    bool keepAnimatorStateOnDisable = false;

    void SetBool(const std::string& n, bool v);
    bool GetBool(const std::string& n) const;
    void SetFloat(const std::string& n, float v);
    float GetFloat(const std::string& n) const;
    void SetInteger(const std::string& n, int v);
    int GetInteger(const std::string& n) const;
    void SetTrigger(const std::string& n);
    void ResetTrigger(const std::string& n);

    // Starts a state (layer -1: the first layer that has it) at a normalised time; the pose is
    // applied at once. Unknown states log a warning and change nothing.
    void Play(const std::string& state, int layer = -1, float normalizedTime = 0);
    // No blending: the same as Play from the start.
    void CrossFade(const std::string& state, float duration, int layer = -1) {
        Play(state, layer, 0);
    }
    bool HasState(int layer, const std::string& state) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    int layerCount() const;

    // Advances by dt (the frame does this after the per-frame handlers).
    void Advance(float dt);
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    struct LayerState {
        std::string state;
        float time = 0;
        bool started = false;  // events at time 0 fire on the first advance
    };
    void Reset();
    bool Check(const AnimatorCondition& c) const;
    bool TryTransitions(size_t layer, const std::vector<AnimatorTransition>& ts, float prevNorm,
                        float norm);
    void Enter(size_t layer, const std::string& state, float time);
    AnimatorControllerPtr controller_;
    std::map<std::string, float> values_;
    std::vector<LayerState> layers_;
    float speed_ = 1;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
};

}  // namespace engine
