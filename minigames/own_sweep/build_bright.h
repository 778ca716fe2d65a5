#pragma once
// A bridge of blocks: the blocks slide one after another across the gap and each tap freezes the
// one in play; after the last a cake is pushed across, and the eater on the far side must get it.
#include <vector>

#include "core/level_controller.h"
#include "engine/core/routine.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"

class BuildBright : public engine::Component {
  public:
    engine::Ref<::LevelController> levelController;
    std::vector<engine::Ref<engine::Transform>> blockBright;
    engine::Ref<engine::Transform> posRight, posLeft;
    engine::Ref<engine::SpriteRenderer> human;
    engine::SpritePtr humanEat;
    float speedTime = 1;
    int brightCurr = 0;
    float force = 200;
    engine::Ref<engine::Rigidbody2D> cake;
    bool isAddForced = false;
    // The tap hint, hidden once the last block is laid and no tap is left to give.
    engine::Ref<engine::GameObject> hintObj;

    static constexpr const char* kCakeTag = "Cake";
    // Seconds from the push to the loss when the cake never reaches the eater.
    static constexpr float kWaitForCake = 5;

    void Start() override;
    void Update() override;
    void HumanEat();

  private:
    engine::Routine WaitGameRun();
    engine::Routine WaitCake();
    void Slide(size_t block, bool towardsRight);
};

// On the eater's trigger: the cake arriving there wins.
class CheckEat : public engine::Component {
  public:
    engine::Ref<::LevelController> levelController;
    engine::Ref<BuildBright> buildBright;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
};
