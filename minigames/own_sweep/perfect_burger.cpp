/*
 * Swings a tray from side to side and releases one topping per tap or press of Space. Slide keeps
 * the tray moving by starting the opposite leg whenever one ends, while Update hands presses to
 * Drop once the game is ready. Toppings ride as children of the tray until dropped, and toppingCur
 * moves on at the press, not at the landing.
 */
#include "minigames/own_sweep/perfect_burger.h"

#include "app/sound_controller.h"
#include "engine/tween/game_tween.h"
#include "minigames/kit/sweep.h"

using namespace engine;

void PerfectBurger::Start() {
    IGamePrepare::Start();
    Slide(true, true);
}

void PerfectBurger::Slide(bool towardsRight, bool first) {
    if (!tileMove) return;
    Vec3 p = tileMove->position();
    Ref<PerfectBurger> self(this);
    level_kit::SweepLeg(tileMove.get(), {towardsRight ? limitMove : -limitMove, p.y, p.z},
                        {.axis = level_kit::SweepAxis::X,
                         .fullLegSeconds = timeMove,
                         .shareByDistance = false,
                         .ease = first ? GameTween::DefaultEase() : lineEaseMove},
                        [self, towardsRight] {
                            if (self) self->Slide(!towardsRight, false);
                        });
}

void PerfectBurger::Update() {
    if (GameNotReady()) return;
    if (!Input::GetMouseButtonDown(0) && !Input::GetKeyDown(KeyCode::Space)) return;
    Drop();
}

void PerfectBurger::Drop() {
    // Every topping is down: later taps have nothing to drop.
    if (allDropped_ || toppingCur < 0 || toppingCur >= int(listTopping.size())) return;
    GameObject* topping = listTopping[size_t(toppingCur)].get();
    if (!topping) return;
    // Taken off the tray before the fall, or the topping would keep swinging sideways on its way
    // down.
    topping->transform()->SetParent(transform(), true);
    const bool last = toppingCur >= int(listTopping.size()) - 1;
    const float x = topping->transform()->position().x;
    // The range is measured from world x 0 and includes its ends: with rangeMatch 0.35, a drop at
    // 0.35 lands and one at 0.36 loses.
    if (x < -rangeMatch || x > rangeMatch) {
        GameLose(1.3f);
        return;
    }
    Transform* at =
        size_t(toppingCur) < posSample.size() ? posSample[size_t(toppingCur)].get() : nullptr;
    float y = at ? at->position().y : topping->transform()->position().y;
    Ref<PerfectBurger> self(this);
    TweenMoveY(topping->transform(), y, timeDrop).SetEase(lineEaseDrop).OnComplete([self, last] {
        if (!self || !last) return;
        if (self->hideObj) self->hideObj->SetActive(false);
        self->GameWin(1);
    });
    SoundController::Ins()->PlayOneShot(SoundType::SFX_Drop_food, 1.0f);
    // The index stays on the last topping, so the flag is what blocks further drops while the win
    // waits for the landing.
    if (last) {
        allDropped_ = true;
        return;
    }
    ++toppingCur;
    if (GameObject* next = listTopping[size_t(toppingCur)].get()) next->SetActive(true);
}
