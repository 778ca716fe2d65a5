#pragma once
// A bare tap-timing template for testing the base: a plain sweep between two marks with a member
// that only records what the base hands it.
#include <vector>

#include "minigames/tap_timing/move_loop.h"

class RecordingLoop : public MoveLoop {
  public:
    struct Call {
        bool targetType;
        float speed;
        bool gameDone;
    };
    std::vector<Call> calls;
    int tints = 0;
    void MoveTarget(bool targetType, float speed, bool gameDone) override;
    void DelayChangeColor() override;
};

struct BareSpec {
    std::vector<AttributeDifficultyLevel> steps{{TypeDifficulty::Level1, TypePos::Left, 1.0f}};
    float designerSpeed = 2.0f;
    engine::Vec3 start{1, 0, 0};
    engine::Vec3 left{-2, 0, 0}, right{2, 0, 0};
    engine::Vec3 target{0.5f, 0, 0};
    TypeRangeCheck axis = TypeRangeCheck::CheckY;
};

engine::PrefabRef Bare(BareSpec s);
