#pragma once
// The state of a desktop stand-in for a device or SDK service, kept for the running engine so a
// new Engine starts from the defaults (State's member initialisers). Reset brings State back to
// them, as tests and a relaunch expect; Lasting holds what must outlive a reset (ids that may
// never come again, a clock that keeps running, the live views).
#include "engine/core/engine.h"

namespace engine {

struct NothingLasting {};

template <class State, class Lasting = NothingLasting>
class StandIn {
  public:
    static State& Get() { return Engine::CurrentLocal<Held>().state; }
    static Lasting& Kept() { return Engine::CurrentLocal<Held>().lasting; }
    // Null while the running engine never made them (a destructor running after its engine).
    static State* GetIfAny() {
        Held* held = Engine::CurrentLocalIfAny<Held>();
        return held ? &held->state : nullptr;
    }
    static Lasting* KeptIfAny() {
        Held* held = Engine::CurrentLocalIfAny<Held>();
        return held ? &held->lasting : nullptr;
    }
    static void Reset() { Get() = State{}; }

  private:
    struct Held {
        State state;
        Lasting lasting;
    };
};

}  // namespace engine
