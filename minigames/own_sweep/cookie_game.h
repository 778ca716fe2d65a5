#pragma once
// A candy sheet with pieces to carve out: a pointer circles it and a marked arc shows where the
// current piece lies; a press inside the arc carves the piece and offers the next one, the pointer
// turning the other way and, from the third piece on, faster. A press outside breaks the candy.
#include <optional>
#include <vector>

#include "core/game_prepare.h"
#include "engine/core/routine.h"
#include "engine/render/animator.h"
#include "engine/ui/image.h"

class PieceCandy;

struct Piece {
    int id = 0;
    engine::Ref<engine::GameObject> Obj;  // active while the piece is on the sheet
    float Size = 0;                       // the arc, as a fraction of a full turn
    float RotationZ = 0;                  // degrees at which the arc ends
};

class CookieGame : public IGamePrepare {
  public:
    engine::Ref<engine::GameObject> Needle;
    engine::Ref<engine::ui::Image> destination;
    engine::Ref<engine::Transform> anchor;
    bool isTurnRight = false;
    engine::Ref<PieceCandy> pieceCandy;
    std::vector<engine::Ref<PieceCandy>> Candys;
    std::optional<Piece> piece;
    float timeRotate = 2;
    float timeRotateMinus = 0.1f;
    engine::Ref<engine::ui::Image> input;

    // The fastest turn the pointer speeds up to, however many pieces a sheet has.
    static constexpr float kFastestTurn = 0.6f;

    void OnEnable() override;
    void OnDisable() override;
    void EnvetPointerDown(engine::GameObject* obj);
    void ShowDestination();
    void Rotate360();
    void SplitCake();
    engine::Routine NextPiece();
    engine::Routine Lose();
    void Win();
    void HidleNeedle();

    // Whether the pointer at `angle` degrees lies inside the arc that ends at `rotationZ` and
    // spans `size` of a turn (both ends excluded); any angle, in any number of turns.
    static bool InArc(float angle, float rotationZ, float size);

  private:
    void SetPressesOn(bool on);
    bool pausedByCarving_ = false;
};

class PieceCandy : public engine::Component {
  public:
    std::vector<Piece> pieces;
    engine::Ref<engine::Animator> animator;
    engine::Ref<CookieGame> cookieGame;
    engine::Ref<engine::Transform> parentNeedle;
    int idPiece = 0;
    engine::RoutineHandle myCoroutine;

    static constexpr const char* kLoseState = "Lose";
    static constexpr const char* kPieceState = "piece";

    void Awake() override;
    std::optional<Piece> GetPiece();
    void AnimNeedle();
    engine::Routine SFX();
    void AnimLose();
    // Called by the carving animation's events.
    void HidleNeedle();
    void EndAnim();
};
