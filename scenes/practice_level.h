#pragma once
// A stand-in ladder while the mini-game collection has no templates: stop the sliding marker
// inside the green zone. One template of one step and one of three steps.
#include <vector>

#include "core/game_prepare.h"

class PracticeStopGame : public IGamePrepare {
public:
    engine::Ref<engine::Transform> marker;
    engine::Ref<engine::Transform> zone;
    float halfTrack = 2.2f;
    float direction = 1;

    void Start() override;
    void Update() override;

private:
    float ZoneHalfWidth() const;
    void SetUpStep();
    void NextStep();
};

std::vector<engine::PrefabRef> PracticeLadder();
