#pragma once
// A penalty kick: a pointer sweeps along a bar and the tap kicks; inside the zone the ball flies
// past the keeper, outside it the keeper dives to the ball.
#include <vector>

#include "core/game_prepare.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/ease.h"

class CatchBall : public IGamePrepare {
  public:
    engine::Ref<engine::Transform> barPoint;
    engine::Ref<engine::Transform> areaPoint;
    float speedLoopVertical = 1;
    float speedShoot = 0.6f;
    engine::Ref<engine::Transform> boundaryLeft, boundaryRight;
    bool isWin = false;
    float distanceMatch = 1;
    float distanceChecked = 0;
    engine::Ref<engine::Transform> goalLiar;  // the keeper, with its sprite renderer
    engine::SpritePtr spriteCatchBall;
    engine::Ref<engine::Transform> ball;
    std::vector<engine::Ref<engine::Transform>> posAim;  // the last two are the keeper's only
    float scale = 0.3f;
    engine::Ease curve = engine::Ease::InOutSine;
    float distanceMoves = 0;
    engine::Ref<engine::Transform> targetObje;
    std::vector<engine::Ref<engine::Transform>> posChecksDifficulyLvl;  // Left, Right
    std::vector<engine::Ref<engine::GameObject>> objectDe;              // hidden after a goal

    void Start() override;
    void Update() override;
    virtual void CheckWinLose();
    virtual void MoveLeftLoop();
    virtual void MoveRightLoop();
    void InitAttribute();
    void KickBall();
    // The game's own loss tint: every tinted renderer, shown or not, and no pulse.
    void DelayChangeColor() override;

    // The aim point the ball flies to, drawn from all but the keeper's last two.
    int PickAim() const;

  private:
    void Leg(engine::Transform* boundary, bool towardsRight);
    void Dive(int b, bool mirrored);
};
