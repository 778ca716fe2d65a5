/*
 * Runs a one-tap timing game. Start reads the current difficulty step, places the pointer and the
 * zone, and starts the sweep, which Leg drives towards one boundary at a time. Update waits for a
 * tap while the level is running, kills the tweens and hands over to CheckWinLose, which sets
 * isWin from the pointer's distance to the zone. KickBall and Dive both read isWin, so it must be
 * settled before they run: a win is finished by the ball's tween, a loss by the keeper's.
 */
#include "minigames/own_sweep/catch_ball.h"

#include "app/sound_controller.h"
#include "core/global_config.h"
#include "core/level_manager.h"
#include "core/manager_game.h"
#include "engine/tween/game_tween.h"
#include "minigames/kit/endings.h"
#include "minigames/kit/pointer.h"
#include "minigames/kit/sweep.h"

using namespace engine;

void CatchBall::Start() {
    IGamePrepare::Start();
    InitAttribute();
}

void CatchBall::InitAttribute() {
    LevelManager* lm = ManagerGame::ExistingLevelManager();
    const ::LevelController* lc = levelController.get();
    int index = lm ? lm->typeDifficultyCur : 0;
    // Without a level controller, or with an index outside its steps, the game plays a Left start
    // at the speed already set on the component.
    AttributeDifficultyLevel step{TypeDifficulty::Level1, TypePos::Left, speedLoopVertical};
    if (lc && index >= 0 && index < lc->StepCount()) step = lc->difficultyLevel[size_t(index)];
    speedLoopVertical = step.Speed;
    // Measured before the first leg starts, because Leg passes it on as the length of a full
    // sweep. Boundaries at -1.9 and 1.9 give 3.8.
    if (boundaryLeft && boundaryRight)
        distanceMoves =
            level_kit::PlaneDistance(boundaryLeft->position(), boundaryRight->position());
    switch (step.typePos) {
        case TypePos::Left:
            if (barPoint && boundaryLeft) barPoint->SetPosition(boundaryLeft->position());
            MoveRightLoop();
            break;
        case TypePos::Right:
            if (barPoint && boundaryRight) barPoint->SetPosition(boundaryRight->position());
            MoveLeftLoop();
            break;
        // Middle leaves the pointer and the zone where they stand and draws only the direction.
        case TypePos::Middle:
            if (Random::Range(0, 2) == 0)
                MoveRightLoop();
            else
                MoveLeftLoop();
            break;
    }
    size_t side = step.typePos == TypePos::Left ? 0 : 1;
    if (step.typePos != TypePos::Middle && targetObje && side < posChecksDifficulyLvl.size() &&
        posChecksDifficulyLvl[side]) {
        Vec3 p = targetObje->position();
        targetObje->SetPosition({posChecksDifficulyLvl[side]->position().x, p.y, 0});
    }
}

void CatchBall::MoveLeftLoop() {
    Leg(boundaryLeft.get(), false);
}

void CatchBall::MoveRightLoop() {
    Leg(boundaryRight.get(), true);
}

void CatchBall::Leg(Transform* boundary, bool towardsRight) {
    if (!boundary || !barPoint) return;
    Ref<CatchBall> self(this);
    level_kit::SweepLeg(barPoint.get(), boundary->position(),
                        {.axis = level_kit::SweepAxis::X,
                         .fullLegSeconds = speedLoopVertical,
                         .fullLength = distanceMoves,
                         .ease = curve},
                        level_kit::TurnRound(self, towardsRight));
}

void CatchBall::Update() {
    if (GlobalConfig::Ins()->isOutingGame) {
        GameTween::Kill(transform());
        return;
    }
    ::LevelController* lc = levelController.get();
    if (!lc || !lc->isGameRun || !lc->isGameAppeared || lc->isOverTime) return;
    const bool overUi = level_kit::PointerOverInterface();
    if (overUi || lc->isGameDone || !Input::GetMouseButtonDown(0)) return;
    // The kill has to come before CheckWinLose: KickBall starts the tweens of the ball and the
    // keeper, and a later KillAll would end those too.
    GameTween::KillAll(false);
    CheckWinLose();
}

void CatchBall::CheckWinLose() {
    // A missing point counts as a distance beyond the limit, hence a loss. With distanceMatch at
    // 0.3, a pointer 0.2 from the zone's centre wins and one 0.4 away loses.
    float d = barPoint && areaPoint
                  ? level_kit::PlaneDistance(barPoint->position(), areaPoint->position())
                  : distanceMatch + 1;
    if (d <= distanceMatch) isWin = true;
    if (::LevelController* lc = levelController.get()) lc->SetIsGameDone(true);
    distanceChecked = d;
    KickBall();
}

int CatchBall::PickAim() const {
    // With fewer than three points there is no keeper's pair to leave out: the ball takes the
    // first.
    int shots = int(posAim.size()) - 2;
    // Four points leave 2 shots, so the draw gives index 0 or 1. The size is cast to int before
    // the subtraction so that a short list goes negative instead of wrapping round. An empty list
    // also yields 0, so the caller must rule that out first.
    return shots > 1 ? Random::Range(0, shots) : 0;
}

void CatchBall::KickBall() {
    SoundController::Ins()->PlayOneShot(SoundType::SFX_Whistle, 1.0f);
    // The result is already decided here, so a level lacking these parts still shows its panel
    // instead of hanging after the tap.
    if (posAim.empty() || !posAim[0] || !ball || !goalLiar) {
        Log::Errorf("CatchBall ", gameObject()->name, ": no aim point, ball or keeper");
        if (isWin)
            level_kit::WinPanel(1);
        else
            level_kit::LosePanel(*this, 1.3f);
        return;
    }
    const int a = PickAim();
    Vec3 aim = posAim[size_t(a)]->position();
    Ref<CatchBall> self(this);
    TweenMove(ball.get(), aim, speedShoot).SetEase(Ease::Flash);
    // The shrinking lasts as long as the flight, so its completion also marks the ball's arrival.
    // After a loss it does nothing, since Dive brings up that panel.
    TweenScale(ball.get(), Vec3{scale, scale, 0}, speedShoot)
        .SetEase(Ease::Flash)
        .OnComplete([self] {
            if (!self || !self->isWin) return;
            for (auto& o : self->objectDe)
                if (o) o->SetActive(false);
            level_kit::WinPanel(1);
        });
    auto* keeper = goalLiar->GetComponent<SpriteRenderer>();
    if (keeper && spriteCatchBall) keeper->SetSprite(spriteCatchBall);
    const float kx = goalLiar->position().x;
    if (isWin) {
        // The keeper dives the other way.
        const bool ballLeft = aim.x < kx;
        // Finds the first aim point on the far side of the keeper. With the keeper at x 0 and
        // points at -1.5 and 1.5, a ball to -1.5 sends him to index 1. If no point qualifies he
        // goes to point 0, unflipped.
        int b = -1;
        for (size_t i = 0; i < posAim.size() && b < 0; ++i)
            if (posAim[i] &&
                (ballLeft ? posAim[i]->position().x > kx : posAim[i]->position().x < kx))
                b = int(i);
        Dive(b < 0 ? 0 : b, !ballLeft && b >= 0);
    } else {
        Dive(a, aim.x < kx);
    }
}

// Needs b to index a set entry of posAim. Both callers ask for mirroring when the keeper goes
// left, and his tween shares the ball's duration and ease so that the two arrive together.
void CatchBall::Dive(int b, bool mirrored) {
    if (mirrored)
        if (auto* keeper = goalLiar->GetComponent<SpriteRenderer>()) keeper->SetFlipX(true);
    Ref<CatchBall> self(this);
    Tween dive = TweenMove(goalLiar.get(), posAim[size_t(b)]->position(), speedShoot);
    dive.SetEase(Ease::Flash);
    if (isWin) return;
    dive.OnComplete([self] {
        if (!self) return;
        CatchBall* g = self.get();
        g->Invoke(kDelayChangeColor, 0.2f, [g] { g->DelayChangeColor(); });
        ManagerGame::Ins()->ActivePanel(TYPEPANEL::LOSE, true, 1.3f);
    });
}

void CatchBall::DelayChangeColor() {
    SoundController::Ins()->PlayOneShot(SoundType::SFX_Wrong, 1.0f);
    for (auto& r : objChangeColor)
        if (r) r->SetColor(colorComplete);
}
