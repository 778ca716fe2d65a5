/*
 * Keeps timers and per-frame streams in a table local to the running engine. Subscribing to a
 * timer observable adds an entry, and each Pump fires the entries that are due. Disposing only
 * marks the shared SubscriptionState; Pump skips marked entries and erases them at its end. AddTo
 * records an owner's id, which Pump resolves to end subscriptions whose owner is gone.
 */
#include "engine/core/rx.h"

#include <algorithm>
#include <map>

#include "engine/core/component.h"
#include "engine/core/engine.h"

namespace engine::rx {
namespace {
struct TimerEntry {
    std::shared_ptr<SubscriptionState> sub;
    double due;
    float period;  // <= 0: once; for per-frame streams unused
    bool realTime;
    bool everyFrame;
    int createdFrame;
    long count = 0;
    std::function<void(const long&)> on;
};
// The running engine's timers and the subscriptions tied to a component's life.
struct Streams {
    std::map<uint64_t, TimerEntry> timers;
    uint64_t next = 1;
    std::vector<std::pair<ObjectId, std::shared_ptr<SubscriptionState>>> owned;
};
Streams& S() {
    return Engine::CurrentLocal<Streams>();
}
std::map<uint64_t, TimerEntry>& Timers() {
    return S().timers;
}

double Now(bool realTime) {
    const auto& k = Engine::Get().clocks();
    return realTime ? k.realtime : k.time;
}

// Nothing is scheduled until Subscribe, and each subscriber gets its own entry, with its own start
// time and count.
Observable<long> MakeTimer(float due, float period, bool realTime, bool everyFrame) {
    return Observable<long>([=](Observable<long>::Observer on) {
        Subscription s;
        TimerEntry e{s.state(),  Now(realTime) + std::max(0.0f, due), period, realTime,
                     everyFrame, Engine::Get().clocks().frameCount,   0,      std::move(on)};
        Timers()[S().next++] = std::move(e);
        return s;
    });
}
}  // namespace

// The flag is set and the hooks moved out before any hook runs, so a hook that disposes this
// subscription again returns at once.
void Subscription::Dispose() const {
    if (s_->disposed) return;
    s_->disposed = true;
    auto hooks = std::move(s_->onDispose);
    for (auto& h : hooks)
        h();
}

// A tiny component-less watcher: the owner's id is checked on every pump.
namespace {
std::vector<std::pair<ObjectId, std::shared_ptr<SubscriptionState>>>& Owned() {
    return S().owned;
}
}  // namespace

// A null owner counts as one already gone: the subscription ends immediately.
const Subscription& Subscription::AddTo(Component* owner) const {
    if (!owner) {
        Dispose();
        return *this;
    }
    Owned().push_back({owner->id(), s_});
    return *this;
}

Observable<long> Timer(float seconds, bool realTime) {
    return MakeTimer(seconds, 0, realTime, false);
}
Observable<long> Interval(float period, bool realTime) {
    return MakeTimer(period, period, realTime, false);
}
Observable<long> Timer(float due, float period, bool realTime) {
    return MakeTimer(due, period, realTime, false);
}
Observable<long> EveryUpdate() {
    return MakeTimer(0, 0, false, true);
}

void Pump() {
    // Subscriptions whose owner is gone end first.
    auto& owned = Owned();
    for (auto& [id, s] : owned)
        if (!Object::Resolve(id) && !s->disposed) Subscription(s).Dispose();
    std::erase_if(owned, [](auto& p) { return p.second->disposed; });

    auto& timers = Timers();
    int frame = Engine::Get().clocks().frameCount;
    // Ids are gathered first because callbacks may add or drop timers; one added by a callback
    // waits for the next Pump.
    std::vector<uint64_t> due;
    for (auto& [id, e] : timers) {
        if (e.sub->disposed) continue;
        if (e.everyFrame ? e.createdFrame < frame : Now(e.realTime) + 1e-9 >= e.due)
            due.push_back(id);
    }
    for (uint64_t id : due) {
        // Looked up again, since an earlier callback in this pass may have disposed or cleared it.
        auto it = timers.find(id);
        if (it == timers.end() || it->second.sub->disposed) continue;
        TimerEntry& e = it->second;
        long value = e.everyFrame ? long(frame) : e.count++;
        // Copied so that the callback survives a Clear() made from inside it.
        auto on = e.on;
        // A one-shot is disposed before its callback runs. An interval advances from its due time,
        // not from now, so it does not drift, and it fires at most once per Pump: with period 1, a
        // first Pump at 3.5 emits 0, and the next two emit 1 and 2 to catch up.
        bool once = !e.everyFrame && e.period <= 0;
        if (once)
            Subscription(e.sub).Dispose();
        else if (!e.everyFrame)
            e.due += e.period;
        on(value);
    }
    std::erase_if(timers, [](auto& p) { return p.second.sub->disposed; });
}

void Clear() {
    Streams* s = Engine::CurrentLocalIfAny<Streams>();
    if (!s) return;
    s->timers.clear();
    s->owned.clear();
}

}  // namespace engine::rx

namespace engine {
// A negative ms counts as 0. The timer is not tied to the owner, so it runs its full time and the
// check happens when it fires.
rx::Subscription DelayMs(Component* owner, int ms, std::function<void()> fn) {
    Ref<Component> ref(owner);
    rx::Subscription s = rx::Timer(float(std::max(0, ms)) / 1000.0f, true).Subscribe([ref, fn] {
        if (ref) fn();  // the owner may have gone while we waited
    });
    return s;
}
}  // namespace engine
