/*
 * Runs the shared tap-timing loop: an object sweeps between two boundaries until a tap stops it,
 * and its distance to a mark decides the result. Start picks the first leg from the current
 * difficulty step, and each leg hands over to TurnRound when it is set up. Update waits for a
 * valid tap, then CheckWinLose marks the game done, measures, snaps a hit onto the mark and calls
 * MoveTarget, which subclasses override to play their ending.
 */
#include "minigames/tap_timing/move_loop.h"

#include <limits>

#include "core/global_config.h"
#include "core/level_manager.h"
#include "core/manager_game.h"
#include "engine/tween/game_tween.h"
#include "minigames/kit/endings.h"
#include "minigames/kit/pointer.h"
#include "minigames/kit/sweep.h"

using namespace engine;

void MoveLoop::Start() {
    IGamePrepare::Start();
    SetMoveAndAttribute();
}

// Falls back to index 0 when there is no level manager. For an index outside the list it returns
// the current speedLoopVertical, so InitAttribute then leaves the speed as it was.
AttributeDifficultyLevel MoveLoop::CurrentStep() const {
    ManagerGame* hub = ManagerGame::Existing();
    LevelManager* lm = hub ? hub->levelManager.get() : nullptr;
    int index = lm ? lm->typeDifficultyCur : 0;
    const ::LevelController* lc = levelController.get();
    if (lc && index >= 0 && index < int(lc->difficultyLevel.size()))
        return lc->difficultyLevel[size_t(index)];
    // A template without that step must not crash the level: sweep from the left at its own speed.
    if (!stepWarned_)
        Log::Errorf("MoveLoop ", gameObject()->name, ": no step ", index,
                    " in the level's step list; ", "sweeping from the left at ", speedLoopVertical,
                    " s");
    stepWarned_ = true;
    return AttributeDifficultyLevel{TypeDifficulty::Level1, TypePos::Left, speedLoopVertical};
}

float MoveLoop::PlaneDistance(Vec3 a, Vec3 b) {
    return level_kit::PlaneDistance(a, b);
}

float MoveLoop::CheckDistance() const {
    // Infinity fails the comparison with distanceMatch, so a missing mark counts as a miss.
    if (!objCheck || !posTargetCheck) return std::numeric_limits<float>::infinity();
    return PlaneDistance(objCheck->position(), posTargetCheck->position());
}

void MoveLoop::SetMoveAndAttribute() {
    // The length has to be known before the first leg starts, because Leg passes it on with the
    // duration.
    if (boundaryLeft && boundaryRight)
        distanceMoves = PlaneDistance(boundaryLeft->position(), boundaryRight->position());
    else
        Log::Errorf("MoveLoop ", gameObject()->name, ": a boundary of the sweep is missing");
    if (CurrentStep().typePos == TypePos::Right)
        MoveRightLoop();
    else
        MoveLeftLoop();
    InitAttribute();
}

void MoveLoop::SetPosObjs() {
    if (!targetObje) return;
    TypePos pos = CurrentStep().typePos;
    Transform* mark = pos == TypePos::Left    ? PosLvlLeft.get()
                      : pos == TypePos::Right ? PosLvRight.get()
                                              : nullptr;
    if (!mark) return;
    Vec3 p = targetObje->position();
    targetObje->SetPosition({mark->position().x, p.y, 0});
}

void MoveLoop::InitAttribute() {
    speedLoopVertical = CurrentStep().Speed;
}

void MoveLoop::MoveLeftLoop() {
    Leg(boundaryLeft.get(), false);
}

void MoveLoop::MoveRightLoop() {
    Leg(boundaryRight.get(), true);
}

void MoveLoop::Leg(Transform* boundary, bool towardsRight) {
    if (!boundary) return;
    // Both marks at one point: no sweep to share out, each leg ends at once (told once).
    if (distanceMoves <= 0 && !pointWarned_) {
        Log::Errorf("MoveLoop ", gameObject()->name, ": the sweep's boundaries are at one point");
        pointWarned_ = true;
    }
    Ref<MoveLoop> self(this);
    level_kit::SweepLeg(
        transform(), boundary->position(),
        {.fullLegSeconds = speedLoopVertical, .fullLength = distanceMoves, .ease = curve},
        level_kit::TurnRound(self, towardsRight));
}

void MoveLoop::Update() {
    if (GlobalConfig::Ins()->isOutingGame) {
        GameTween::Kill(transform());
        return;
    }
    ::LevelController* lc = levelController.get();
    if (!lc || !lc->isGameAppeared || !lc->isGameRun) return;
    if (lc->isOverTime) {
        // The flag lets the delayed call be scheduled once, though this branch runs on every
        // update after time is up. Returning here also means that a late tap is ignored.
        if (!isCallOverTime) {
            isCallOverTime = true;
            Invoke(kDelayChangeColor, 0.2f, [this] { DelayChangeColor(); });
        }
        return;
    }
    if (level_kit::PointerOverInterface()) return;
    if (lc->isGameDone) return;
    if (!Input::GetMouseButtonDown(0)) return;
    // The sweep must stop before the distance is measured, so that the object stays where it was
    // tapped.
    GameTween::KillAll(false);
    CheckWinLose();
    if (hintObj) hintObj->SetActive(false);
}

void MoveLoop::CheckWinLose() {
    // Set before anything else, so Update turns away further taps while the ending plays.
    if (::LevelController* lc = levelController.get()) lc->SetIsGameDone(true);
    float d = CheckDistance();
    // A distance equal to distanceMatch still wins.
    if (d <= distanceMatch) {
        SnapOnto(posTargetCheck.get());
        isWin = true;
        Log::Error(kWinLog);
    } else {
        isWin = false;
        Log::Error(kLoseLog);
    }
    // Measured again after the snap, so a win stores what is left, which is 0 when the check point
    // lies exactly on the mark.
    distanceChecked = CheckDistance();
    MoveTarget(isWin, speedDrop, true);
}

// CheckX keeps the object's x and takes the mark's y; CheckY does the reverse. The axis named is
// the one that stays fixed.
void MoveLoop::SnapOnto(Transform* mark) {
    if (!mark) return;
    Vec3 own = transform()->position();
    Vec3 target = mark->position();
    if (typeRangeCheck == TypeRangeCheck::CheckY)
        transform()->SetPosition({target.x, own.y, 0});
    else if (typeRangeCheck == TypeRangeCheck::CheckX)
        transform()->SetPosition({own.x, target.y, 0});
}

// The base has no ending of its own, so a subclass that does not override this stops after the
// check.
void MoveLoop::MoveTarget(bool, float, bool) {}

void MoveLoop::ShowLoseDirect(float delay) {
    level_kit::LosePanel(*this, delay);
}

void MoveLoop::ShowWinDirect(float delay) {
    level_kit::WinPanel(delay);
}

// Must be called before Start, which reads the level, the boundaries and the speed set here.
void SetUpSweep(MoveLoop& game, LevelController* level, const SweepSpec& s) {
    game.levelController = level;
    game.boundaryLeft = s.left;
    game.boundaryRight = s.right;
    game.objCheck = s.check;
    game.posTargetCheck = s.target;
    game.distanceMatch = s.distanceMatch;
    game.typeRangeCheck = s.axis;
    game.speedLoopVertical = s.speedLoop;
    game.speedDrop = s.speedDrop;
    game.hintObj = s.hint;
    game.targetObje = s.targetObject;
    game.PosLvlLeft = s.targetLeft;
    game.PosLvRight = s.targetRight;
}
