#pragma once
// A shape spins; one tap stops it, and it must stop within a few degrees of its target angle.
#include "core/game_prepare.h"
#include "engine/render/animator.h"

class ShapeRotate : public IGamePrepare {
  public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Transform> targetCheck;
    float differenceMatch = 0;  // degrees
    float tolerance = 5;

    void Start() override;
    void Update() override;
    void Stop();
    // The signed difference target - angle, in -180 .. 180 degrees.
    static float AngleOff(float target, float angle);
};

// Shows one of a template's alternatives, chosen at random.
class RandomGame : public engine::Component {
  public:
    std::vector<engine::Ref<engine::GameObject>> games;
    engine::Ref<engine::GameObject> gameCur;

    void Start() override;
};
