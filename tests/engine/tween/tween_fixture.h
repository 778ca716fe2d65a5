#pragma once
// A fresh engine per test, stepped in exact binary fractions of a second.
#include "engine/tween/game_tween.h"
#include "engine/tween/popup_tween.h"
#include "support/harness.h"

namespace tween_test {

class TweenTest : public testing_support::EngineTest {
  protected:
    static constexpr float kDt = 0.125f;
    void Step(int frames = 1) { eng().StepFrames(frames, kDt); }
    engine::Transform* Make(const char* name = "T") {
        return engine::GameObject::Create(name)->transform();
    }
};

}  // namespace tween_test
