#pragma once
// Reaches into the frame loop where a test must pin its phase.
#include "engine/core/engine.h"

namespace engine {

struct EngineProbe {
    // The next frame's fixed steps start from a whole step, whatever time was left over.
    static void RestartFixedStep(Engine& e) { e.clocks_.fixedAccumulator = 0; }
};

}  // namespace engine
