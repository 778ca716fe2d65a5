/*
 * Runs a level in which parts are stopped on a track and put in place one after another. CookieMan
 * keeps the turn order in listObj, and the active ObjectCheckMatch sweeps between its boundaries
 * until a tap. The tap goes through CheckWinLose, which measures and snaps, then MoveTarget, which
 * either loses the level or tweens the part to its place. When that tween completes, CheckWin
 * shows the next unmatched part or wins. ObjectMove runs the same kind of sweep without input or
 * level state.
 */
#include "minigames/own_sweep/cookie_man.h"

#include "app/sound_controller.h"
#include "core/global_config.h"
#include "engine/tween/game_tween.h"
#include "engine/tween_ui/game_tween_ui.h"
#include "minigames/kit/pointer.h"
#include "minigames/kit/sweep.h"

using namespace engine;

void CookieMan::Start() {
    IGamePrepare::Start();
    // On an empty list CheckWin would fall through its loop to GameWin, so Start has to leave
    // before reaching it.
    if (listObj.empty()) {
        Log::Errorf("CookieMan ", gameObject()->name, ": no parts to put together");
        return;
    }
    // A template that shows no part would leave nothing to tap: bring in the first one.
    for (auto& part : listObj)
        if (part && !part->isMatched && part->gameObject()->activeSelf()) {
            stepCur = part->gameObject();
            return;
        }
    CheckWin();
}

void CookieMan::Update() {
    ::LevelController* lc = levelController.get();
    if (!lc || !lc->isOverTime || isCallOverTime) return;
    isCallOverTime = true;
    GameLose(1.3f);
}

void CookieMan::CheckWin() {
    // List order is the order of play. Null entries count as nothing to place, so a list of only
    // null or matched parts wins.
    for (auto& part : listObj) {
        if (!part || part->isMatched) continue;
        stepCur = part->gameObject();
        stepCur->SetActive(true);  // NextStep
        return;
    }
    GameWin(1.3f);
}

void ObjectCheckMatch::Awake() {
    if (boundaryLeft && boundaryRight)
        distanceMove =
            level_kit::PlaneDistance(boundaryLeft->position(), boundaryRight->position());
}

void ObjectCheckMatch::OnEnable() {
    if (!hintObj) return;
    hintObj->SetActive(true);
    if (auto* sprite = hintObj->GetComponentInChildren<SpriteRenderer>())
        TweenFade(sprite, 1, 0.1f);
}

void ObjectCheckMatch::Start() {
    if (icon) TweenFade(icon.get(), 1, 0.2f);
    if (typeMove == TypeMoveTile::Right)
        MoveRightLoop();
    else
        MoveLeftLoop();
}

void ObjectCheckMatch::MoveLeftLoop() {
    Leg(boundaryLeft.get(), false);
}

void ObjectCheckMatch::MoveRightLoop() {
    Leg(boundaryRight.get(), true);
}

void ObjectCheckMatch::Leg(Transform* boundary, bool towardsRight) {
    // A missing boundary ends the sweep here, and the part stays where it is.
    if (!boundary) return;
    gameObject()->SetActive(true);
    Ref<ObjectCheckMatch> self(this);
    level_kit::SweepLeg(
        transform(), boundary->position(),
        {.axis = moveDir == MoveDir::Vertical ? level_kit::SweepAxis::Y : level_kit::SweepAxis::X,
         .fullLegSeconds = speedMoveHor,
         .fullLength = distanceMove,
         .ease = ease},
        level_kit::TurnRound(self, towardsRight));
}

void ObjectCheckMatch::Update() {
    if (isMatched) return;
    if (GlobalConfig::Ins()->isOutingGame) {
        GameTween::Kill(transform());
        return;
    }
    ::LevelController* lc = cookieMan ? cookieMan->levelController.get() : nullptr;
    if (!lc || !lc->isGameAppeared || !lc->isGameRun || lc->isOverTime) return;
    if (level_kit::PointerOverInterface() || lc->isGameDone || !Input::GetMouseButtonDown(0))
        return;
    // The sweep has to stop before CheckWinLose reads the position, or the part could be moved on
    // after it was measured or snapped.
    GameTween::KillAll(false);
    GameTween::Kill(transform());
    CheckWinLose();
    if (hintObj) hintObj->SetActive(false);
}

void ObjectCheckMatch::CheckWinLose() {
    // With no target the distance is put 1 above the limit and falls in the losing branch, so the
    // winning branch can use posTargetCheck without a null test.
    const float d = posTargetCheck ? level_kit::PlaneDistance(transform()->position(),
                                                              posTargetCheck->position())
                                   : distanceMatch + 1;
    if (d <= distanceMatch) {
        Vec3 own = transform()->position();
        Vec3 mark = posTargetCheck->position();
        // The snap corrects one axis, x for CheckY and y otherwise. With the mark at x 0 and a
        // limit of 0.3, a part on a level track that stops at x 0.25 is set to x 0 and keeps its
        // own y.
        if (typeRangeCheck == TypeRangeCheck::CheckY)
            transform()->SetPosition({mark.x, own.y, 0});
        else
            transform()->SetPosition({own.x, mark.y, 0});
        isWin = true;
        // Set before the closing tween, so that Update ignores further taps and the CheckWin at
        // its end skips this part.
        isMatched = true;
        Log::Error(kWinLog);
    } else {
        isWin = false;
        Log::Error(kLoseLog);
    }
    distanceChecked = posTargetCheck ? level_kit::PlaneDistance(transform()->position(),
                                                                posTargetCheck->position())
                                     : d;
    MoveTarget(isWin, speedDrop, true);
}

void ObjectCheckMatch::MoveTarget(bool targetType, float speed, bool) {
    GameTween::KillAll(false);
    CookieMan* man = cookieMan.get();
    if (!man) return;
    if (!targetType) {
        man->GameLose(1.3f);
        return;
    }
    Ref<CookieMan> owner(man);
    auto putDown = [] { SoundController::Ins()->PlayOneShot(SoundType::SFX_PutDown, 1.0f); };
    // Without a posMoveTarget the tween ends where it starts, but its OnComplete still moves the
    // game on.
    Vec3 place = posMoveTarget ? posMoveTarget->position() : transform()->position();
    // Only one axis is tweened, so the snap must already have lined up the other one.
    if (moveDirTarget == MoveDir::Vertical) {
        TweenMoveY(transform(), place.y, speed).SetEase(Ease::Linear).OnComplete([owner, putDown] {
            putDown();
            if (owner) owner->CheckWin();
        });
    } else {
        TweenMoveX(transform(), place.x, speed).SetEase(Ease::Linear).OnComplete([owner, putDown] {
            if (owner) owner->CheckWin();
            putDown();
        });
    }
}

void ObjectMove::Awake() {
    if (boundaryLeft && boundaryRight)
        distanceMove =
            level_kit::PlaneDistance(boundaryLeft->position(), boundaryRight->position());
}

// The first leg starts at once, with no wait for the level to appear or run.
void ObjectMove::Start() {
    if (typeMove == TypeMoveTile::Right)
        MoveRightLoop();
    else
        MoveLeftLoop();
}

void ObjectMove::MoveLeftLoop() {
    Leg(boundaryLeft.get(), false);
}

void ObjectMove::MoveRightLoop() {
    Leg(boundaryRight.get(), true);
}

void ObjectMove::Leg(Transform* boundary, bool towardsRight) {
    if (!boundary) return;
    gameObject()->SetActive(true);
    Ref<ObjectMove> self(this);
    level_kit::SweepLeg(transform(), boundary->position(),
                        {.fullLegSeconds = speedMoveHor, .fullLength = distanceMove, .ease = ease},
                        level_kit::TurnRound(self, towardsRight));
}
