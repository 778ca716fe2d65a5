/*
 * Answers simple questions through the owning object and hands delayed calls and coroutines to the
 * running engine's scheduler, with this component as their owner. What it decides itself is when
 * OnEnable and OnDisable run on a switch: enableCalled_ records an OnEnable still without its
 * OnDisable, and the engine's wake, deactivate and destroy passes keep the same flag.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/layout_changes.h"
#include "engine/core/scheduler.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const {
    return gameObject_->transform();
}
const std::string& Component::tag() const {
    return gameObject_->tag;
}
bool Component::CompareTag(const std::string& t) const {
    return gameObject_->tag == t;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !gameObject_->destroying_;
}

// Stores the flag even while the object is inactive or the component not yet awake; OnEnable then
// waits for Engine::Wake, which reads enabled_.
void Component::SetEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    LayoutChanges::Mark();
    if (!gameObject_ || gameObject_->destroying_) return;
    if (on) {
        if (awoken_ && !enableCalled_ && gameObject_->activeInHierarchy()) {
            // Set before the handler runs, so a handler that switches the component off again gets
            // its matching OnDisable.
            enableCalled_ = true;
            OnEnable();
        }
    } else if (enableCalled_) {
        enableCalled_ = false;
        OnDisable();
    }
}

// A period of 0 marks the single call; InvokeRepeating uses the same scheduler entry with its own
// period.
void Component::Invoke(const std::string& callName, float delay, std::function<void()> fn) {
    Engine::Get().scheduler().Invoke(this, callName, delay, 0.0f, std::move(fn));
}
void Component::InvokeRepeating(const std::string& callName, float delay, float period,
                                std::function<void()> fn) {
    Engine::Get().scheduler().Invoke(this, callName, delay, period, std::move(fn));
}
void Component::CancelInvoke() {
    Engine::Get().scheduler().CancelInvoke(this);
}
void Component::CancelInvoke(const std::string& callName) {
    Engine::Get().scheduler().CancelInvoke(this, callName);
}
bool Component::IsInvoking(const std::string& callName) const {
    return Engine::Get().scheduler().IsInvoking(this, callName);
}
bool Component::IsInvoking() const {
    return Engine::Get().scheduler().IsInvoking(this);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    return Engine::Get().scheduler().Start(this, std::move(routine));
}
void Component::StopCoroutine(const RoutineHandle& h) {
    Engine::Get().scheduler().Stop(h);
}
void Component::StopAllCoroutines() {
    Engine::Get().scheduler().StopAll(this);
}

}  // namespace engine
