#pragma once
// A countdown its owner advances every frame; raises its action once the time has run out.
#include <functional>

#include "engine/core/engine.h"

class CounterTime {
  public:
    std::function<void()> doneAction;
    float time = -1;

    void Start(std::function<void()> action, float seconds) {
        doneAction = std::move(action);
        time = seconds;
    }
    void Execute() {
        if (time <= 0) return;
        time -= engine::Time::deltaTime();
        if (time <= 0 && doneAction) doneAction();
    }
    void Exit() {
        if (doneAction) doneAction();
    }
    void Cancel() {
        doneAction = nullptr;
        time = -1;
    }
    bool IsRunning() const { return time > 0; }
};
