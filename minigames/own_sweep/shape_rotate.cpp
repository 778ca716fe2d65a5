/*
 * Stops a spinning shape on a tap and wins if its z angle is near enough to the target, while
 * RandomGame separately picks which look is shown.
 */
#include "minigames/own_sweep/shape_rotate.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"

using namespace engine;

void ShapeRotate::Start() {
    IGamePrepare::Start();
    Ref<ShapeRotate> self(this);
    auto stopSpin = [self] {
        if (self && self->animator) self->animator->SetEnabled(false);
    };
    ActionGameOverTime(stopSpin);
    // The level manager's time-out calls the level root's callback, not the gate's.
    if (::LevelController* lc = levelController.get()) lc->callBackOverTime = stopSpin;
}

void ShapeRotate::Update() {
    if (GameNotReady() || !Input::GetMouseButtonDown(0)) return;
    Stop();
}

// Wraps the difference into one turn, then folds the upper half to negative. Target 0 and angle
// 350 give -350, wrapped to 10; angle 10 gives -10, wrapped to 350 and folded back to -10.
float ShapeRotate::AngleOff(float target, float angle) {
    float d = target - angle;
    d = std::clamp(d - 360 * std::floor(d / 360), 0.0f, 360.0f);
    return d > 180 ? d - 360 : d;
}

void ShapeRotate::Stop() {
    if (animator) animator->SetEnabled(false);
    float z = targetCheck ? targetCheck->eulerAngles().z : 0;
    if (std::fabs(AngleOff(differenceMatch, z)) <= tolerance) {
        if (targetCheck) targetCheck->SetEulerAngles({0, 0, 0});
        GameWin(1.3f);
    } else {
        GameLose(1.3f);
    }
}

void RandomGame::Start() {
    if (!gameCur || games.empty()) {
        // Nothing to swap out, or nothing to choose from: leave the template as it is.
        Log::Errorf("RandomGame ", gameObject()->name, ": no current game or no alternatives");
        return;
    }
    // Hidden before the pick because the list may hold the current one too; the other order could
    // leave nothing shown.
    gameCur->SetActive(false);
    gameCur = games[size_t(Random::Range(0, int(games.size())))];
    if (gameCur) gameCur->SetActive(true);
}
