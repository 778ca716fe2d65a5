#pragma once
// A tray carries the next topping back and forth over the bun; each tap drops one, and one
// dropped too far out loses; the last one placed wins.
#include <vector>

#include "core/game_prepare.h"
#include "engine/tween/ease.h"

class PerfectBurger : public IGamePrepare {
  public:
    engine::Ref<engine::Transform> tileMove;
    float limitMove = 3;
    float timeMove = 3;
    engine::Ease lineEaseMove = engine::Ease::InOutSine;
    engine::Ease lineEaseDrop = engine::Ease::Flash;
    std::vector<engine::Ref<engine::GameObject>> listTopping;
    std::vector<engine::Ref<engine::Transform>> posSample;
    float timeDrop = 0.5f;
    int toppingCur = 0;
    float rangeMatch = 5;
    engine::Ref<engine::GameObject> hideObj;

    void Start() override;
    void Update() override;
    void Drop();

  private:
    void Slide(bool towardsRight, bool first);
    bool allDropped_ = false;
};
