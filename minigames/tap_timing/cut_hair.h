#pragma once
// A hair clipper sweeps up and down beside a head; level with the marked strand it runs across
// and shaves it.
#include "minigames/tap_timing/move_loop.h"

class CutHair : public MoveLoop {
  public:
    engine::Ref<engine::GameObject> maskObj;  // the hair, hidden when the clipper meets it
    engine::Ref<engine::Transform> machineCut;
    float distanceMove = 10;
    engine::Ref<engine::GameObject> hintObjHigh, hintObjLower;

    static constexpr const char* kHairTag = "Hair";

    void Start() override;
    void CheckWinLose() override;
    void OnMachine();
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};
