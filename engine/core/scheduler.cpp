/*
 * Keeps delayed calls and coroutines in two maps keyed by rising ids, with each entry tied to its
 * owner's object id. RunFrame fires the calls that are due and then resumes waiting routines,
 * while RunFixed and RunEndOfFrame serve the waits of their own phase. An awaiter's await_suspend
 * writes the wait into the coroutine's promise, Ready tests it, and Resume runs the body to its
 * next suspension. Kill frees a stored routine, or only marks it while its body is running.
 */
#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/rx.h"

namespace engine {
namespace {
const Engine::Clocks& K() {
    return Engine::Get().clocks();
}
}  // namespace

Scheduler::~Scheduler() {
    Clear();
}

void Scheduler::Clear() {
    invokes_.clear();
    rx::Clear();
    // Kill erases from routines_, so the ids are copied first; killing inside a loop over the map
    // would invalidate its iterator.
    auto ids = std::vector<uint64_t>();
    for (auto& [id, e] : routines_)
        ids.push_back(id);
    for (auto id : ids)
        Kill(id);
    routines_.clear();
}

// ---- delayed calls ----

void Scheduler::Invoke(Component* owner, const std::string& name, float delay, float period,
                       std::function<void()> fn) {
    if (!owner || !fn) return;
    // A period of exactly 0 is accepted and means a single call.
    if (period < 0 || (period > 0 && period < 0.00001f)) {
        Log::Errorf("Invoke repeat rate of \"", name, "\" has to be larger than 0.00001");
        return;
    }
    // Inside a fixed step the delay counts from the fixed clock.
    double now = K().inFixedStep ? K().fixedTime : K().time;
    uint64_t seq = nextSeq_++;
    // A negative delay counts as 0: at time 10, a delay of -2 is due at 10 and fires in the next
    // RunFrame pass that gathers it.
    invokes_[seq] = {seq, owner->id(), name, now + std::max(0.0f, delay), period, std::move(fn)};
}

// Removing entries while RunFrame is firing is allowed for, because that pass looks each call up
// again by its seq.
void Scheduler::CancelInvoke(const Component* owner) {
    std::erase_if(invokes_, [&](auto& p) { return p.second.owner == owner->id(); });
}
void Scheduler::CancelInvoke(const Component* owner, const std::string& name) {
    std::erase_if(invokes_,
                  [&](auto& p) { return p.second.owner == owner->id() && p.second.name == name; });
}
bool Scheduler::IsInvoking(const Component* owner, const std::string& name) const {
    for (auto& [s, e] : invokes_)
        if (e.owner == owner->id() && e.name == name) return true;
    return false;
}
bool Scheduler::IsInvoking(const Component* owner) const {
    for (auto& [s, e] : invokes_)
        if (e.owner == owner->id()) return true;
    return false;
}

void Scheduler::RunFrame() {
    double now = K().time;
    // Calls scheduled while this pass runs wait for the next one.
    std::vector<std::pair<double, uint64_t>> due;
    for (auto& [seq, e] : invokes_)
        if (e.due <= now + 1e-9) due.push_back({e.due, seq});
    // Pairs sort by due time and then by seq, so calls due at the same moment fire in the order
    // they were scheduled.
    std::sort(due.begin(), due.end());
    for (auto& [t, seq] : due) {
        // An earlier call in this pass may have cancelled this one, so a missing entry is skipped.
        auto it = invokes_.find(seq);
        if (it == invokes_.end()) continue;
        if (!Object::Resolve(it->second.owner)) {
            invokes_.erase(it);
            continue;
        }
        std::function<void()> fn = it->second.fn;  // the call may cancel itself
        // The entry is moved on or erased before fn runs, so fn sees the new state and may cancel
        // or reschedule. The period is added to the old due time, not to now, which avoids drift:
        // due 1.0 with period 0.5, fired at 2.2, becomes due at 1.5 and fires again on the next
        // pass, catching up one call per pass.
        if (it->second.period > 0)
            it->second.due += it->second.period;
        else
            invokes_.erase(it);
        fn();
    }
    rx::Pump();
    RunRoutines(WaitKind::Frame);
}

// ---- routines ----

RoutineHandle Scheduler::Start(Component* owner, Routine r) {
    if (!r) return {};
    // From here the scheduler holds the coroutine frame, so the refusal below has to destroy it.
    Routine::Handle h = r.Release();
    if (!owner || !owner->gameObject() || !owner->gameObject()->activeInHierarchy()) {
        Log::Errorf("Coroutine couldn't be started because the game object '",
                    owner && owner->gameObject() ? owner->gameObject()->name : std::string("?"),
                    "' is inactive!");
        h.destroy();
        return {};
    }
    uint64_t id = nextRoutine_++;
    auto e = std::make_unique<RoutineEntry>();
    e->id = id;
    e->owner = owner->id();
    e->h = h;
    // The promise gets its own handle before the first Resume, since the body starts running
    // there.
    h.promise().self = h;
    routines_[id] = std::move(e);
    Resume(id);  // runs to its first wait, like the usual engine
    // The routine may have finished within Resume; its id is then no longer stored and IsRunning
    // gives false.
    return RoutineHandle(id);
}

// Called while the parent's body is running, so current_ is the parent's id and the child takes
// over its owner. Returns 0 when the child could not be started or ended in its first run, which
// tells the awaiter not to suspend.
uint64_t Scheduler::StartChild(Routine::Handle parent, Routine::Handle h) {
    uint64_t parentId = current_;
    auto pit = routines_.find(parentId);
    if (!h) return 0;
    if (pit == routines_.end()) {
        h.destroy();
        return 0;
    }
    uint64_t id = nextRoutine_++;
    auto e = std::make_unique<RoutineEntry>();
    e->id = id;
    e->owner = pit->second->owner;
    e->h = h;
    h.promise().self = h;
    routines_[id] = std::move(e);
    Resume(id);
    return routines_.count(id) ? id : 0;
}

void Scheduler::Resume(uint64_t id) {
    auto it = routines_.find(id);
    if (it == routines_.end()) return;
    RoutineEntry* e = it->second.get();
    // Clears the previous wait; Ready treats None like a one-frame wait if the body suspends
    // without setting another.
    e->h.promise().wait = WaitKind::None;
    e->running = true;
    // Resumes nest when a body starts another routine: current_ goes from 3 to 4 and must return
    // to 3 for the rest of the outer body.
    uint64_t prev = current_;
    current_ = id;
    e->h.resume();
    current_ = prev;
    // The body may have started routines (the map grew) but entries are stable pointers.
    e->running = false;
    // Ready compares against these two marks, so they are taken after the body has suspended.
    e->suspendFrame = K().frameCount;
    e->suspendFixed = K().fixedTime;
    // With running now false, Kill really frees the routine, including one stopped from within its
    // own body.
    if (e->h.done() || e->stopped) Kill(id);
}

void Scheduler::Kill(uint64_t id) {
    auto it = routines_.find(id);
    if (it == routines_.end()) return;
    // A coroutine may be destroyed only while suspended, so a running one is just marked and
    // Resume finishes the job.
    if (it->second->running) {
        it->second->stopped = true;  // freed once it suspends
        return;
    }
    Routine::Handle h = it->second->h;
    // The entry goes before the frame does: destroying the frame runs the destructors of its
    // locals, and if those call back here the routine is already unknown.
    routines_.erase(it);
    if (h) h.destroy();
}

void Scheduler::Stop(RoutineHandle h) {
    Kill(h.id());
}

// Also used on deactivation, which therefore ends routines but leaves delayed calls pending.
void Scheduler::StopAll(const Component* owner) {
    std::vector<uint64_t> ids;
    for (auto& [id, e] : routines_)
        if (e->owner == owner->id()) ids.push_back(id);
    for (auto id : ids)
        Kill(id);
}

void Scheduler::OnComponentDestroyed(const Component* owner) {
    CancelInvoke(owner);
    StopAll(owner);
}

// A routine that stopped itself counts as not running, though it stays stored until it suspends.
bool Scheduler::IsRunning(RoutineHandle h) const {
    auto it = routines_.find(h.id());
    return it != routines_.end() && !it->second->stopped;
}
int Scheduler::runningCount() const {
    return int(routines_.size());
}

bool Scheduler::Ready(RoutineEntry& e, WaitKind phase) {
    auto& p = e.h.promise();
    const Engine::Clocks& k = K();
    // Suspended in frame 10, a routine is ready from frame 11 at the earliest, so even a wait of 0
    // seconds skips a frame.
    bool later = k.frameCount > e.suspendFrame;
    switch (p.wait) {
        case WaitKind::None:
        case WaitKind::Frame:
            return phase == WaitKind::Frame && later;
        case WaitKind::GameSeconds:
            return phase == WaitKind::Frame && later && k.time + 1e-9 >= p.until;
        case WaitKind::RealSeconds:
            return phase == WaitKind::Frame && later && k.realtime + 1e-9 >= p.until;
        case WaitKind::Until:
            // Without a predicate this wait never ends, whereas the While case below ends on the
            // next frame.
            return phase == WaitKind::Frame && later && p.pred && p.pred();
        case WaitKind::While:
            return phase == WaitKind::Frame && later && !(p.pred && p.pred());
        case WaitKind::EndOfFrame:
            // No frame check here: a wait begun earlier in a frame ends in that same frame. A loop
            // over this wait still runs once per pass, because RunRoutines visits an id once.
            return phase == WaitKind::EndOfFrame;
        case WaitKind::FixedStep:
            // Fixed time must have moved on since the suspension, so a wait begun during a fixed
            // step lasts until the next one.
            return phase == WaitKind::FixedStep && k.fixedTime > e.suspendFixed + 1e-9;
        case WaitKind::Routine:
            // The wait ends when the child has left the map. Ids are visited in rising order, so
            // parent 3 is tested before child 4; if 4 ends in this pass, 3 continues in the next.
            return phase == WaitKind::Frame && !routines_.count(p.child);
    }
    return false;
}

void Scheduler::RunRoutines(WaitKind phase) {
    // Works on a snapshot of ids: routines started during the pass are not visited, and those that
    // ended are skipped by the lookup.
    std::vector<uint64_t> ids;
    ids.reserve(routines_.size());
    for (auto& [id, e] : routines_)
        ids.push_back(id);
    for (uint64_t id : ids) {
        auto it = routines_.find(id);
        if (it == routines_.end() || it->second->stopped) continue;
        // The owner no longer exists, so its routine is dropped without being resumed.
        if (!Object::Resolve(it->second->owner)) {
            Kill(id);
            continue;
        }
        if (Ready(*it->second, phase)) Resume(id);
    }
}

void Scheduler::RunFixed() {
    RunRoutines(WaitKind::FixedStep);
}
void Scheduler::RunEndOfFrame() {
    RunRoutines(WaitKind::EndOfFrame);
}

// ---- awaiters ----

void Routine::promise_type::unhandled_exception() {
    // Rethrows the current exception to read its message. Nothing escapes, so the failure ends
    // this routine and does not reach Resume or the other routines of the pass.
    try {
        throw;
    } catch (const std::exception& ex) {
        Log::Errorf("routine failed: ", ex.what());
    } catch (...) {
        Log::Error("routine failed with an unknown error");
    }
}

bool Routine::promise_type::ChildAwaiter::await_suspend(std::coroutine_handle<promise_type> h) {
    Scheduler& s = Engine::Get().scheduler();
    // The child runs to its first wait inside this call, before the parent has chosen whether to
    // suspend.
    uint64_t id = s.StartChild(h, child);
    if (id == 0) return false;  // finished at once: carry on
    h.promise().wait = WaitKind::Routine;
    h.promise().child = id;
    return true;
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        // The frame held so far is destroyed and the source emptied, so a frame keeps one owner
        // and is not destroyed twice.
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}
Routine::~Routine() {
    if (h_) h_.destroy();
}

bool RoutineHandle::IsRunning() const {
    return Engine::Get().scheduler().IsRunning(*this);
}

void NextFrame::await_suspend(Routine::Handle h) const {
    h.promise().wait = WaitKind::Frame;
}
void WaitForSeconds::await_suspend(Routine::Handle h) const {
    h.promise().wait = WaitKind::GameSeconds;
    // Stored as an absolute deadline: 0.5 seconds asked for at time 12 gives 12.5.
    h.promise().until = K().time + double(seconds);
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    h.promise().wait = WaitKind::RealSeconds;
    h.promise().until = K().realtime + double(seconds);
}
void WaitUntil::await_suspend(Routine::Handle h) const {
    h.promise().wait = WaitKind::Until;
    h.promise().pred = pred;
}
void WaitWhile::await_suspend(Routine::Handle h) const {
    h.promise().wait = WaitKind::While;
    h.promise().pred = pred;
}
void WaitForEndOfFrame::await_suspend(Routine::Handle h) const {
    h.promise().wait = WaitKind::EndOfFrame;
}
void WaitForFixedUpdate::await_suspend(Routine::Handle h) const {
    h.promise().wait = WaitKind::FixedStep;
}
void WaitForRoutine::await_suspend(Routine::Handle h) const {
    h.promise().wait = WaitKind::Routine;
    h.promise().child = handle.id();
}

}  // namespace engine
