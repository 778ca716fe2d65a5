/*
 * Flaps two wings up and down between two heights until a tap, then wins if the left wing is close
 * enough to its mark. Start takes speed and starting side from the current step, moves the marks
 * to fit, and leaves a coroutine waiting for the game to run before the first leg. Each leg's
 * arrival starts the opposite one, so the flapping goes on until its tweens are killed. Update
 * handles leaving, running out of time and the tap, in that order.
 */
#include "minigames/own_sweep/match_wings.h"

#include <cmath>

#include "app/sound_controller.h"
#include "core/global_config.h"
#include "core/level_manager.h"
#include "core/manager_game.h"
#include "core/menu_game.h"
#include "engine/tween/game_tween.h"
#include "minigames/kit/pointer.h"
#include "minigames/kit/sweep.h"

using namespace engine;

// Without a level manager the index is 0. If the step list has no such entry, the result is a
// Middle step at the present speed, so the wings are not repositioned. Start and InitAttribute
// both ask, and stepWarned_ keeps the error to one log line.
AttributeDifficultyLevel MatchWings::CurrentStep() const {
    LevelManager* lm = ManagerGame::ExistingLevelManager();
    const int index = lm ? lm->typeDifficultyCur : 0;
    const ::LevelController* lc = levelController.get();
    if (lc && index >= 0 && index < lc->StepCount()) return lc->difficultyLevel[size_t(index)];
    if (!stepWarned_)
        Log::Errorf("MatchWings ", gameObject()->name, ": no step ", index,
                    " in the level's step list; flapping from where the wings are");
    stepWarned_ = true;
    return {TypeDifficulty::Level1, TypePos::Middle, speedLoopVertical};
}

void MatchWings::ShowSkip() {
    LevelManager* lm = ManagerGame::ExistingLevelManager();
    if (MenuGame* menu = lm ? lm->menuGame.get() : nullptr) menu->VisualUiGameCompleate(false);
}

void MatchWings::Start() {
    ShowSkip();
    // Must come before any leg starts, as it sets the speed the legs use.
    InitAttribute();
    if (boundaryLeft && boundaryRight)
        distanceMoves = std::fabs(boundaryRight->position().y - boundaryLeft->position().y);
    std::function<void()> start;
    // Only the height changes; each wing keeps its own x.
    auto placeAt = [this](Transform* height) {
        if (!height) return;
        for (Transform* w : {wingLeft.get(), wingRight.get()})
            if (w) w->SetPosition({w->position().x, height->position().y, 0});
    };
    switch (CurrentStep().typePos) {
        case TypePos::Left:
            // The right wing's legs are always linear. Making the left one linear too keeps both
            // wings level when they start at the same height and move the same way.
            curve = Ease::Linear;
            placeAt(boundaryLeft.get());
            start = [this] {
                WingLeftMoveRightLoop();
                WingRightMoveRightLoop();
            };
            break;
        case TypePos::Right:
            curve = Ease::Linear;
            placeAt(boundaryRight.get());
            start = [this] {
                WingLeftMoveLeftLoop();
                WingRightMoveLeftLoop();
            };
            break;
        // The wings start from where they stand and move in opposite directions, the left one with
        // the curve it was configured with.
        case TypePos::Middle:
            start = [this] {
                WingLeftMoveRightLoop();
                WingRightMoveLeftLoop();
            };
            break;
    }
    StartCoroutine(IWaitGameRun(start));
    if (LevelManager* lm = ManagerGame::ExistingLevelManager()) lm->RunCountDown();
    ShowSkip();
}

void MatchWings::InitAttribute() {
    const AttributeDifficultyLevel step = CurrentStep();
    speedLoopVertical = step.Speed;
    if (!posMatchWingLeft || bodyBats.size() < 3 || !bodyBats[0]) return;
    // The mark's height above the first body, taken before anything moves, is carried over to the
    // body chosen below. With the first body at 0, the mark at 0.5 and the new body at 1.2, the
    // mark goes to 1.7.
    const float h = std::fabs(bodyBats[0]->position().y - posMatchWingLeft->position().y);
    const size_t body = step.typePos == TypePos::Left ? 1 : step.typePos == TypePos::Right ? 2 : 0;
    // A Middle step keeps the first body and the marks as they are.
    if (body == 0 || !bodyBats[body]) return;
    Vec3 mark = posMatchWingLeft->position();
    posMatchWingLeft->SetPosition({mark.x, h + bodyBats[body]->position().y, 0});
    if (posMatchWingRight)
        posMatchWingRight->SetPosition(
            {posMatchWingLeft->position().x, posMatchWingLeft->position().y, 0});
    bodyBats[0]->gameObject()->SetActive(false);
    bodyBats[body]->gameObject()->SetActive(true);
}

Routine MatchWings::IWaitGameRun(std::function<void()> call) {
    // The controller is tested again on every check, so a missing one means waiting on, not a
    // failure.
    co_await WaitUntil([this] { return levelController && levelController->isGameRun; });
    if (call) call();
}

void MatchWings::Leg(Transform* wing, Transform* boundary, Ease ease,
                     std::function<void()> arrived) {
    if (!wing || !boundary) return;
    // The time is not shared out by distance: a leg begun halfway takes as long as a full one, so
    // wings that start together also turn together.
    level_kit::SweepLeg(wing, boundary->position(),
                        {.axis = level_kit::SweepAxis::Y,
                         .fullLegSeconds = speedLoopVertical,
                         .shareByDistance = false,
                         .ease = ease},
                        std::move(arrived));
}

// The four loop methods form two pairs, one for each wing, and the methods of a pair call each
// other on arrival. The Ref stops the chain once the component is gone.
void MatchWings::WingLeftMoveLeftLoop() {
    Ref<MatchWings> self(this);
    Leg(wingLeft.get(), boundaryLeft.get(), curve, [self] {
        if (self) self->WingLeftMoveRightLoop();
    });
}

void MatchWings::WingLeftMoveRightLoop() {
    Ref<MatchWings> self(this);
    Leg(wingLeft.get(), boundaryRight.get(), curve, [self] {
        if (self) self->WingLeftMoveLeftLoop();
    });
}

void MatchWings::WingRightMoveLeftLoop() {
    Ref<MatchWings> self(this);
    Leg(wingRight.get(), boundaryLeft.get(), Ease::Linear, [self] {
        if (self) self->WingRightMoveRightLoop();
    });
}

void MatchWings::WingRightMoveRightLoop() {
    Ref<MatchWings> self(this);
    Leg(wingRight.get(), boundaryRight.get(), Ease::Linear, [self] {
        if (self) self->WingRightMoveLeftLoop();
    });
}

void MatchWings::Update() {
    ::LevelController* lc = levelController.get();
    if (!lc || !lc->isGameAppeared) return;
    if (GlobalConfig::Ins()->isOutingGame) {
        GameTween::Kill(transform());
        return;
    }
    if (!lc->isGameRun) return;
    if (lc->isOverTime) {
        // Update comes through here every frame once time is up, so the flag lets the colour
        // change be scheduled only once. The return below also keeps late taps from being judged.
        if (!isCallOverTime) {
            isCallOverTime = true;
            Invoke(kDelayChangeColor, 0.2f, [this] { DelayChangeColor(); });
        }
        return;
    }
    // A press on the interface does not count as a tap, nor does one after the game is done.
    if (level_kit::PointerOverInterface() || lc->isGameDone || !Input::GetMouseButtonDown(0))
        return;
    // The wings must be still before their distance is measured.
    GameTween::KillAll(false);
    CheckWinLose();
}

void MatchWings::CheckWinLose() {
    if (hintObj) hintObj->SetActive(false);
    ::LevelController* lc = levelController.get();
    // Only the left wing is judged. If it or its mark is missing, the distance is set one above
    // the tolerance, which makes the tap a loss.
    const float d =
        wingLeft && posMatchWingLeft
            ? level_kit::PlaneDistance(wingLeft->position(), posMatchWingLeft->position())
            : distanceMatch + 1;
    if (d <= distanceMatch) {
        isWin = true;
        if (lc) lc->SetIsGameDone(true);
        ManagerGame::Ins()->ActivePanel(TYPEPANEL::WIN, true, 1);
    } else {
        Invoke(kDelayChangeColor, 0.2f, [this] { DelayChangeColor(); });
        ManagerGame::Ins()->ActivePanel(TYPEPANEL::LOSE, true, 1.3f);
        if (lc) lc->SetIsGameDone(true);
    }
}

// Shared by a missed tap and a timeout, each of which schedules it 0.2 seconds ahead.
void MatchWings::DelayChangeColor() {
    for (auto& r : objChangeColor)
        if (r) r->SetColor(colorComplete);
    SoundController* s = SoundController::Ins();
    s->PlayHaptic(HapticPreset::MediumImpact);
    s->PlayOneShot(SoundType::SFX_Wrong, 1.0f);
}
