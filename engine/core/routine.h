#pragma once
// Resumable routines as C++20 coroutines. A routine is a member function returning Routine that
// co_awaits the waits below; start it with Component::StartCoroutine. Never write one as a lambda
// with captures: the captures die before the body runs.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

namespace engine {

enum class WaitKind {
    None,
    Frame,
    GameSeconds,
    RealSeconds,
    Until,
    While,
    EndOfFrame,
    FixedStep,
    Routine
};

struct RoutineState;

class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(uint64_t id) : id_(id) {}
    uint64_t id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    bool IsRunning() const;
    bool operator==(const RoutineHandle&) const = default;

  private:
    uint64_t id_ = 0;
};

class Routine {
  public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0;
        std::function<bool()> pred;
        uint64_t child = 0;
        std::coroutine_handle<> self;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // co_await on another routine: it starts at once and this one waits for it to finish.
        struct ChildAwaiter {
            std::coroutine_handle<promise_type> child;
            bool await_ready() const noexcept { return false; }
            bool await_suspend(std::coroutine_handle<promise_type> h);
            void await_resume() const noexcept {}
        };
        ChildAwaiter await_transform(Routine&& r) { return {r.Release()}; }
        template <class W>
        W&& await_transform(W&& w) {
            return std::forward<W>(w);
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();
    Handle Release() {
        Handle h = h_;
        h_ = {};
        return h;
    }
    explicit operator bool() const { return bool(h_); }

  private:
    Handle h_{};
};

// Waits. Each stores itself in the waiting routine's promise; the scheduler resumes it when due.
struct WaitAwaiterBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};
struct NextFrame : WaitAwaiterBase {
    void await_suspend(Routine::Handle h) const;
};
struct WaitForSeconds : WaitAwaiterBase {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    void await_suspend(Routine::Handle h) const;
};
struct WaitForSecondsRealtime : WaitAwaiterBase {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    void await_suspend(Routine::Handle h) const;
};
// GCC destroys a class temporary made inside a co_await expression twice, so a predicate
// written in place may hold only what needs no destructor (this, pointers, Ref, numbers). One
// that holds more (a shared_ptr, a string) is named first:
//     auto answered = [request] { return request->Done(); };
//     co_await WaitUntil(answered);
struct PredicateWait : WaitAwaiterBase {
    std::function<bool()> pred;
    template <class F>
    requires std::is_invocable_r_v<bool, F&>
    explicit PredicateWait(F&& p) : pred(std::forward<F>(p)) {
        static_assert(std::is_lvalue_reference_v<F> ||
                          std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
                      "this wait predicate holds something with a destructor, which the compiler "
                      "would run twice: name the predicate first, then wait on the name");
    }
};
struct WaitUntil : PredicateWait {
    using PredicateWait::PredicateWait;
    void await_suspend(Routine::Handle h) const;
};
struct WaitWhile : PredicateWait {
    using PredicateWait::PredicateWait;
    void await_suspend(Routine::Handle h) const;
};
struct WaitForEndOfFrame : WaitAwaiterBase {
    void await_suspend(Routine::Handle h) const;
};
struct WaitForFixedUpdate : WaitAwaiterBase {
    void await_suspend(Routine::Handle h) const;
};
// Waits for a routine started elsewhere to finish.
struct WaitForRoutine : WaitAwaiterBase {
    RoutineHandle handle;
    explicit WaitForRoutine(RoutineHandle h) : handle(h) {}
    void await_suspend(Routine::Handle h) const;
};

}  // namespace engine
