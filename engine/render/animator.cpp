/*
 * Plays clips on a game object as a state machine. The controller functions build a description of
 * layers, states, transitions and parameters, while the Animator keeps its own parameter values
 * and, per layer, a current state and time. Advance goes layer by layer: it moves the time,
 * samples the clip, fires its events and then looks for a transition. Play and taken transitions
 * both go through Enter. Layer entries are matched to the controller's layers by index, so Play
 * and Advance rebuild them when the counts differ.
 */
#include "engine/render/animator.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/animation_service.h"

namespace engine {

// A state without a clip has length 0, so code that divides by the length must test it first.
float AnimatorState::length() const {
    return clip ? clip->length() : 0;
}

// Searches in order, so the first of two states with the same name wins. The pointer leads into
// the vector and is good until states are added or removed.
AnimatorState* AnimatorLayer::Find(const std::string& s) {
    for (auto& st : states)
        if (st.name == s) return &st;
    return nullptr;
}
const AnimatorState* AnimatorLayer::Find(const std::string& s) const {
    for (auto& st : states)
        if (st.name == s) return &st;
    return nullptr;
}

// Adding a name again replaces its type and default. An Animator that already uses this controller
// reads a new parameter as 0, not as its default, until Reset runs or a setter writes it.
AnimatorController& AnimatorController::AddParameter(const std::string& n,
                                                     AnimatorControllerParameterType t, float def) {
    parameters[n] = {t, def};
    return *this;
}

// The reference points into the layers vector, so adding another layer may leave it dangling.
AnimatorLayer& AnimatorController::AddLayer(const std::string& n) {
    layers.push_back({});
    layers.back().name = n;
    return layers.back();
}

AnimatorState& AnimatorController::AddState(const std::string& n, AnimationClipPtr clip,
                                            int layer) {
    // Fills the gap up to the index asked for: layer 2 on an empty controller makes "Base Layer",
    // "Layer 1" and "Layer 2".
    while (int(layers.size()) <= layer)
        AddLayer(layers.empty() ? "Base Layer" : "Layer " + std::to_string(layers.size()));
    AnimatorLayer& l = layers[size_t(layer)];
    if (l.states.empty()) l.defaultState = n;
    l.states.push_back({});
    l.states.back().name = n;
    l.states.back().clip = std::move(clip);
    return l.states.back();
}

AnimatorController& AnimatorController::AddTransition(const std::string& from,
                                                      const std::string& to,
                                                      std::vector<AnimatorCondition> conditions,
                                                      bool hasExitTime, float exitTime, int layer) {
    // The source state must be there already. The destination is not checked here, so it may be
    // added later; TryTransitions logs it if it is still unknown when the transition is due.
    if (layer < 0 || size_t(layer) >= layers.size() || !layers[size_t(layer)].Find(from)) {
        Log::Errorf("AnimatorController ", name, ": no state ", from, " on layer ", layer);
        return *this;
    }
    // Order of adding is order of priority, as TryTransitions takes the first one that passes.
    layers[size_t(layer)].Find(from)->transitions.push_back(
        {to, std::move(conditions), hasExitTime, exitTime});
    return *this;
}

AnimatorController& AnimatorController::AddAnyStateTransition(
    const std::string& to, std::vector<AnimatorCondition> conditions, int layer) {
    if (layer < 0 || size_t(layer) >= layers.size()) return *this;
    // Built without an exit time, so the conditions alone decide.
    layers[size_t(layer)].anyStateTransitions.push_back({to, std::move(conditions), false, 1});
    return *this;
}

// ---- animator ----

void Animator::Awake() {
    // Parameter values set before Awake survive it, since Reset fills in just the missing ones. A
    // state started by an earlier Play goes back to the default.
    Reset();
}

void Animator::SetController(AnimatorControllerPtr c) {
    controller_ = std::move(c);
    // Reset keeps values it finds, so without this a parameter of the same name would carry its
    // old value into the new controller.
    values_.clear();
    Reset();
}

// Puts the layers back to their default states at time 0. try_emplace leaves existing parameter
// values alone, which lets Play and Advance call this after a layer was added without losing what
// was set.
void Animator::Reset() {
    layers_.clear();
    if (!controller_) return;
    for (auto& [n, p] : controller_->parameters)
        values_.try_emplace(n, p.defaultValue);
    for (auto& l : controller_->layers)
        layers_.push_back({l.defaultState, 0, false});
}

void Animator::OnEnable() {
    AnimationService::Get().Add(this);
    // The loop stops at the shorter list, because layers added to the controller since the last
    // Reset have no entry here yet.
    if (!keepAnimatorStateOnDisable && controller_) {
        // Coming back starts over from the default states, with parameters kept.
        for (size_t i = 0; i < layers_.size() && i < controller_->layers.size(); ++i)
            layers_[i] = {controller_->layers[i].defaultState, 0, false};
    }
}

void Animator::OnDisable() {
    if (auto* s = AnimationService::Find()) s->Remove(this);
}

namespace {
// Guards the setters: a wrong name or type logs a warning and writes nothing. With no controller
// it refuses without a message.
bool Known(const AnimatorController* c, const std::string& n, AnimatorControllerParameterType t) {
    if (!c) return false;
    auto it = c->parameters.find(n);
    if (it == c->parameters.end()) {
        Log::Warningf("Parameter '", n, "' does not exist.");
        return false;
    }
    if (it->second.type != t) {
        Log::Warningf("Parameter '", n, "' is not of the type asked for.");
        return false;
    }
    return true;
}
}  // namespace

// All parameter types are stored as floats, here 1 or 0, so that Check can compare them in one
// way.
void Animator::SetBool(const std::string& n, bool v) {
    if (Known(controller_.get(), n, AnimatorControllerParameterType::Bool))
        values_[n] = v ? 1.0f : 0.0f;
}
bool Animator::GetBool(const std::string& n) const {
    auto it = values_.find(n);
    return it != values_.end() && it->second != 0;
}
void Animator::SetFloat(const std::string& n, float v) {
    if (Known(controller_.get(), n, AnimatorControllerParameterType::Float)) values_[n] = v;
}
float Animator::GetFloat(const std::string& n) const {
    auto it = values_.find(n);
    return it == values_.end() ? 0.0f : it->second;
}
// A float holds whole numbers exactly up to 16777216; larger ones may come back rounded.
void Animator::SetInteger(const std::string& n, int v) {
    if (Known(controller_.get(), n, AnimatorControllerParameterType::Int)) values_[n] = float(v);
}
int Animator::GetInteger(const std::string& n) const {
    return int(GetFloat(n));
}
// Stays set until a transition that reads it passes its tests, or until ResetTrigger.
void Animator::SetTrigger(const std::string& n) {
    if (Known(controller_.get(), n, AnimatorControllerParameterType::Trigger)) values_[n] = 1;
}
void Animator::ResetTrigger(const std::string& n) {
    if (Known(controller_.get(), n, AnimatorControllerParameterType::Trigger)) values_[n] = 0;
}

int Animator::layerCount() const {
    return controller_ ? int(controller_->layers.size()) : 0;
}

// A negative layer gives false here, whereas Play takes it as a search through the layers.
bool Animator::HasState(int layer, const std::string& s) const {
    return controller_ && layer >= 0 && size_t(layer) < controller_->layers.size() &&
           controller_->layers[size_t(layer)].Find(s);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (!controller_ || layer < 0 || size_t(layer) >= layers_.size()) return info;
    const AnimatorState* st = controller_->layers[size_t(layer)].Find(layers_[size_t(layer)].state);
    if (!st) return info;
    info.name = st->name;
    info.length = st->length();
    info.loop = st->loop();
    info.speed = st->speed;
    // Whole loops stay in the number: time 2.5 in a clip of length 2 gives 1.25. A state without
    // length reports 1, as if finished.
    info.normalizedTime = info.length > 0 ? layers_[size_t(layer)].time / info.length : 1.0f;
    return info;
}

// Callers must have checked the layer index and the controller. Clearing the started flag makes
// the next Advance count as the first, and sampling at once shows the new pose without waiting for
// it.
void Animator::Enter(size_t layer, const std::string& state, float time) {
    layers_[layer] = {state, time, false};
    const AnimatorState* st = controller_->layers[layer].Find(state);
    if (st && st->clip) st->clip->Sample(gameObject(), st->clip->WrapTime(time));
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    if (!controller_) {
        Log::Warning("Animator has no controller: cannot play a state");
        return;
    }
    // Must come before Enter, which indexes layers_ with an index checked against the controller.
    if (layers_.size() != controller_->layers.size()) Reset();
    size_t li = 0;
    if (layer < 0) {
        bool found = false;
        for (size_t i = 0; i < controller_->layers.size() && !found; ++i)
            if (controller_->layers[i].Find(state)) {
                li = i;
                found = true;
            }
        if (!found) {
            Log::Warningf("Animator.Play: state ", state, " could not be found");
            return;
        }
    } else {
        li = size_t(layer);
        if (li >= controller_->layers.size() || !controller_->layers[li].Find(state)) {
            Log::Warningf("Animator.Play: state ", state, " could not be found on layer ", layer);
            return;
        }
    }
    const AnimatorState* st = controller_->layers[li].Find(state);
    // Turns normalised time into clip time: 0.5 of a clip of length 2 starts at 1. Negative,
    // infinite and NaN values start at 0.
    float t = std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) * st->length() : 0.0f;
    Enter(li, state, t);
}

// A parameter without a value counts as 0, so IfNot holds for it and If does not.
bool Animator::Check(const AnimatorCondition& c) const {
    auto it = values_.find(c.parameter);
    float v = it == values_.end() ? 0.0f : it->second;
    switch (c.mode) {
        case AnimatorConditionMode::If:
            return v != 0;
        case AnimatorConditionMode::IfNot:
            return v == 0;
        case AnimatorConditionMode::Greater:
            return v > c.threshold;
        case AnimatorConditionMode::Less:
            return v < c.threshold;
        case AnimatorConditionMode::Equals:
            return v == c.threshold;
        case AnimatorConditionMode::NotEqual:
            return v != c.threshold;
    }
    return false;
}

bool Animator::TryTransitions(size_t layer, const std::vector<AnimatorTransition>& ts,
                              float prevNorm, float norm) {
    for (const auto& tr : ts) {
        if (tr.conditions.empty() && !tr.hasExitTime) continue;
        // The exit time has to be crossed in this very step: with exit time 0.9, going from 0.85
        // to 0.95 passes, and the next step from 0.95 does not. The conditions must hold in that
        // same step.
        if (tr.hasExitTime && !(norm >= tr.exitTime && prevNorm < tr.exitTime)) continue;
        bool ok = true;
        for (const auto& c : tr.conditions)
            ok = ok && Check(c);
        if (!ok) continue;
        // Triggers are used up by the transition that reads them.
        for (const auto& c : tr.conditions) {
            auto p = controller_->parameters.find(c.parameter);
            if (p != controller_->parameters.end() &&
                p->second.type == AnimatorControllerParameterType::Trigger)
                values_[c.parameter] = 0;
        }
        if (!controller_->layers[layer].Find(tr.destination)) {
            Log::Errorf("Animator: transition to unknown state ", tr.destination);
            continue;
        }
        // The new state starts at 0; time left over past the exit point is not carried into it.
        Enter(layer, tr.destination, 0);
        return true;
    }
    return false;
}

void Animator::Advance(float dt) {
    if (!controller_) return;
    if (layers_.size() != controller_->layers.size()) Reset();
    // Clip events call methods on the object, which may destroy this animator, so the reference is
    // tested again before members are touched.
    Ref<Animator> self(this);
    for (size_t li = 0; li < layers_.size(); ++li) {
        if (!self || !isActiveAndEnabled()) return;
        AnimatorLayer& layer = controller_->layers[li];
        const AnimatorState* st = layer.Find(layers_[li].state);
        if (!st) continue;
        // The speeds multiply: animator 2, state 0.5 and parameter 3 give 3, so a dt of 0.1 moves
        // the state by 0.3.
        float k =
            speed_ * st->speed * (st->speedParameter.empty() ? 1.0f : GetFloat(st->speedParameter));
        float len = st->length();
        float prev = layers_[li].time;
        float now = prev + dt * k;
        bool first = !layers_[li].started;
        layers_[li].time = now;
        layers_[li].started = true;
        if (st->clip) {
            st->clip->Sample(gameObject(), st->clip->WrapTime(now));
            // Events fire after the pose is applied, and not while time stands still or runs
            // backwards, except on the first step of a state.
            if (now > prev || first) st->clip->FireEventsBetween(gameObject(), prev, now, first);
            if (!self) return;
        }
        // Without a length both ends are 1, so no exit time is crossed and the state can be left
        // through conditions alone.
        float prevNorm = len > 0 ? prev / len : 1.0f, norm = len > 0 ? now / len : 1.0f;
        if (!TryTransitions(li, layer.anyStateTransitions, -1, 0))
            TryTransitions(li, layer.Find(layers_[li].state)->transitions, prevNorm, norm);
    }
}

}  // namespace engine
