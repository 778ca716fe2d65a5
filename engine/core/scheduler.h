#pragma once
// Delayed calls by name and routines, owned by components. Game time unless a wait says real time.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class Component;

class Scheduler {
  public:
    ~Scheduler();

    // Delayed calls.
    void Invoke(Component* owner, const std::string& name, float delay, float period,
                std::function<void()> fn);
    void CancelInvoke(const Component* owner);
    void CancelInvoke(const Component* owner, const std::string& name);
    bool IsInvoking(const Component* owner, const std::string& name) const;
    bool IsInvoking(const Component* owner) const;

    // Routines.
    RoutineHandle Start(Component* owner, Routine r);
    void Stop(RoutineHandle h);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineHandle h) const;
    int runningCount() const;

    // Frame phases.
    void RunFixed();       // routines waiting for the fixed step
    void RunFrame();       // delayed calls, then routines (phase 5)
    void RunEndOfFrame();  // routines waiting for the end of the frame

    // The owner is going away: drop its calls and routines.
    void OnComponentDestroyed(const Component* owner);
    void OnComponentDeactivated(const Component* owner) { StopAll(owner); }
    void Clear();

  private:
    struct InvokeEntry {
        uint64_t seq;
        ObjectId owner;
        std::string name;
        double due;
        float period;  // <= 0: once
        std::function<void()> fn;
        bool cancelled = false;
    };
    struct RoutineEntry {
        uint64_t id;
        ObjectId owner;
        Routine::Handle h;
        bool running = false;
        bool stopped = false;
        int suspendFrame = 0;
        double suspendFixed = 0;
    };
    bool Ready(RoutineEntry& e, WaitKind phase);
    void Resume(uint64_t id);
    void Kill(uint64_t id);
    void RunRoutines(WaitKind phase);

    std::map<uint64_t, InvokeEntry> invokes_;
    std::map<uint64_t, std::unique_ptr<RoutineEntry>> routines_;
    uint64_t nextSeq_ = 1;
    uint64_t nextRoutine_ = 1;

  public:
    // Internal: start a child routine on the owner of the currently running one.
    uint64_t StartChild(Routine::Handle parent, Routine::Handle child);
    uint64_t current() const { return current_; }

  private:
    uint64_t current_ = 0;
};

}  // namespace engine
