#pragma once
// A figure put together from parts that come one at a time: each part sweeps along its own track
// and a tap stops it; near its mark it snaps on and moves to its place and the next part comes,
// anywhere else the level is lost. The last part placed wins.
#include <vector>

#include "core/game_prepare.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/ease.h"
#include "minigames/tap_timing/move_loop.h"

// The direction of a part's first leg.
enum class TypeMoveTile { Left = 0, Right = 1 };
enum class MoveDir { Horizotal = 0, Vertical = 1 };

class ObjectCheckMatch;

class CookieMan : public IGamePrepare {
  public:
    std::vector<engine::Ref<ObjectCheckMatch>> listObj;
    engine::Ref<engine::GameObject> stepCur;

    void Start() override;
    void Update() override;
    // Shows the first part not yet placed, or wins when every part is in place.
    void CheckWin();
};

class ObjectCheckMatch : public engine::Component {
  public:
    engine::Ref<CookieMan> cookieMan;
    engine::Ref<engine::SpriteRenderer> icon;
    bool isWin = false;
    engine::Ref<engine::Transform> posMoveTarget;
    engine::Ref<engine::Transform> posTargetCheck;
    TypeRangeCheck typeRangeCheck = TypeRangeCheck::CheckY;
    float distanceMatch = 0.1f;
    float distanceChecked = 0;
    float speedDrop = 0.5f;
    engine::Ref<engine::GameObject> hintObj;
    engine::Ref<engine::Transform> boundaryLeft, boundaryRight;
    float distanceMove = 0;
    engine::Ease ease = engine::Ease::InOutSine;
    float speedMoveHor = 1;
    TypeMoveTile typeMove = TypeMoveTile::Right;
    MoveDir moveDirTarget = MoveDir::Vertical;
    MoveDir moveDir = MoveDir::Horizotal;
    bool isMatched = false;

    static constexpr const char* kWinLog = "Win";
    static constexpr const char* kLoseLog = "Lose";

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    virtual void MoveLeftLoop();
    virtual void MoveRightLoop();
    void CheckWinLose();
    void MoveTarget(bool targetType, float speed, bool gameDone);

  private:
    void Leg(engine::Transform* boundary, bool towardsRight);
};

// The same sweep for an object that only moves back and forth (the whole position, no input).
class ObjectMove : public engine::Component {
  public:
    engine::Ref<engine::Transform> boundaryLeft, boundaryRight;
    float distanceMove = 0;
    engine::Ease ease = engine::Ease::InOutSine;
    float speedMoveHor = 1;
    TypeMoveTile typeMove = TypeMoveTile::Right;
    MoveDir moveDir = MoveDir::Horizotal;  // not read: the whole position moves

    void Awake() override;
    void Start() override;
    virtual void MoveLeftLoop();
    virtual void MoveRightLoop();

  private:
    void Leg(engine::Transform* boundary, bool towardsRight);
};
