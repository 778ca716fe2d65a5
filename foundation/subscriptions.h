#pragma once
// Handlers a component puts on events for as long as it lives: each sees the component or
// nothing, and all leave their events when the list is cleared or dropped.
#include <functional>
#include <vector>

#include "engine/engine.h"

namespace foundation {

class Subscriptions {
  public:
    Subscriptions() = default;
    Subscriptions(const Subscriptions&) = delete;
    Subscriptions& operator=(const Subscriptions&) = delete;
    ~Subscriptions() { Clear(); }

    // Adds fn(owner, event arguments...) to `event` (anything with Add(handler) -> token and
    // Remove(token)); it runs only while `owner` lives.
    template <class C, class E, class F>
    void Add(C* owner, E& event, F fn) {
        engine::Ref<C> ref(owner);
        int token = event.Add([ref, fn](const auto&... args) {
            if (C* c = ref.get()) fn(*c, args...);
        });
        removers_.push_back([&event, token] { event.Remove(token); });
    }

    void Clear() {
        for (auto& remove : removers_)
            remove();
        removers_.clear();
    }

  private:
    std::vector<std::function<void()>> removers_;
};

}  // namespace foundation
