#pragma once
// Reactive timers and streams: one-shot timers, intervals, per-frame streams, subjects and merges.
// Subscriptions can be tied to a component's life. Game time unless real time is asked for.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"

namespace engine {
class Component;
}

namespace engine::rx {

struct SubscriptionState {
    bool disposed = false;
    std::vector<std::function<void()>> onDispose;
};

class Subscription {
  public:
    Subscription() : s_(std::make_shared<SubscriptionState>()) {}
    explicit Subscription(std::shared_ptr<SubscriptionState> s) : s_(std::move(s)) {}
    void Dispose() const;
    bool disposed() const { return s_->disposed; }
    // Disposed when the component is destroyed.
    const Subscription& AddTo(Component* owner) const;
    const std::shared_ptr<SubscriptionState>& state() const { return s_; }

  private:
    std::shared_ptr<SubscriptionState> s_;
};

// A set of subscriptions disposed together.
class CompositeDisposable {
  public:
    void Add(const Subscription& s) { items_.push_back(s); }
    void Dispose() {
        for (auto& s : items_)
            s.Dispose();
        items_.clear();
    }
    void Clear() { Dispose(); }
    ~CompositeDisposable() { Dispose(); }

  private:
    std::vector<Subscription> items_;
};

template <class T>
class Observable {
  public:
    using Observer = std::function<void(const T&)>;
    using SubscribeFn = std::function<Subscription(Observer)>;
    Observable() = default;
    explicit Observable(SubscribeFn fn) : fn_(std::move(fn)) {}
    Subscription Subscribe(Observer on) const { return fn_ ? fn_(std::move(on)) : Subscription(); }
    Subscription Subscribe(std::function<void()> on) const {
        return Subscribe(Observer([on](const T&) { on(); }));
    }
    Observable Where(std::function<bool(const T&)> pred) const {
        auto self = *this;
        return Observable([self, pred](Observer on) {
            return self.Subscribe(Observer([pred, on](const T& v) {
                if (pred(v)) on(v);
            }));
        });
    }
    // The first n values, then the subscription ends.
    Observable Take(int n) const {
        auto self = *this;
        return Observable([self, n](Observer on) {
            auto left = std::make_shared<int>(n);
            auto holder = std::make_shared<Subscription>();
            Subscription inner = self.Subscribe(Observer([left, on, holder](const T& v) {
                if (*left <= 0) return;
                --*left;
                on(v);
                if (*left == 0) holder->Dispose();
            }));
            *holder = inner;
            if (*left <= 0) inner.Dispose();
            return inner;
        });
    }
    Observable First() const { return Take(1); }

  private:
    SubscribeFn fn_;
};

template <class T>
class Subject {
  public:
    void OnNext(const T& v) {
        auto list = observers_;  // observers may subscribe or dispose while notified
        for (auto& [state, on] : list)
            if (!state->disposed) on(v);
        std::erase_if(observers_, [](auto& p) { return p.first->disposed; });
    }
    Observable<T> AsObservable() {
        return Observable<T>([this](typename Observable<T>::Observer on) {
            Subscription s;
            observers_.push_back({s.state(), std::move(on)});
            return s;
        });
    }
    bool HasObservers() const {
        for (auto& [s, o] : observers_)
            if (!s->disposed) return true;
        return false;
    }

  private:
    std::vector<std::pair<std::shared_ptr<SubscriptionState>, typename Observable<T>::Observer>>
        observers_;
};

template <class T>
Observable<T> Merge(std::vector<Observable<T>> sources) {
    return Observable<T>([sources](typename Observable<T>::Observer on) {
        Subscription all;
        for (auto& src : sources) {
            Subscription inner = src.Subscribe(on);
            all.state()->onDispose.push_back([inner] { inner.Dispose(); });
        }
        return all;
    });
}

// Emits 0 once after `seconds`.
Observable<long> Timer(float seconds, bool realTime = false);
// Emits 0, 1, 2... every `period`, first after `due` (default: one period).
Observable<long> Interval(float period, bool realTime = false);
Observable<long> Timer(float due, float period, bool realTime = false);
// Emits the frame count once per frame (in the delayed-call phase).
Observable<long> EveryUpdate();

// Internal: the scheduler drives these.
void Pump();
void Clear();

}  // namespace engine::rx

namespace engine {
// Runs fn on the main thread after ms milliseconds of real time, unless owner is gone by then.
rx::Subscription DelayMs(Component* owner, int ms, std::function<void()> fn);
}  // namespace engine
