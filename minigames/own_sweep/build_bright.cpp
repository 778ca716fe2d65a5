/*
 * Runs the bridge as a chain of tweens, a tap handler and a timed loss. Start waits for the level
 * to run and then slides the first block; a tap kills that block's tween, which also ends its
 * back-and-forth, and sends in the next. The tap on the last block pushes the cake and starts the
 * timer. CheckEat and WaitCake both consult isGameDone, so the first of them to act decides the
 * ending.
 */
#include "minigames/own_sweep/build_bright.h"

#include "core/global_config.h"
#include "core/level_manager.h"
#include "core/manager_game.h"
#include "core/menu_game.h"
#include "engine/physics2d/collider2d.h"
#include "engine/tween/game_tween.h"
#include "minigames/kit/pointer.h"
#include "minigames/kit/sweep.h"

using namespace engine;

void BuildBright::Start() {
    StartCoroutine(WaitGameRun());
}

Routine BuildBright::WaitGameRun() {
    co_await WaitUntil([this] { return levelController && levelController->isGameRun; });
    if (LevelManager* lm = ManagerGame::ExistingLevelManager()) {
        lm->RunCountDown();
        if (MenuGame* menu = lm->menuGame.get()) menu->VisualUiGameCompleate(false);
    }
    if (!blockBright.empty()) Slide(0, true);
}

void BuildBright::Slide(size_t block, bool towardsRight) {
    Transform* b = block < blockBright.size() ? blockBright[block].get() : nullptr;
    Transform* end = towardsRight ? posRight.get() : posLeft.get();
    if (!b || !posLeft || !end) return;
    if (towardsRight) {
        // Every slide starts from the left end; a block still waiting off the bridge comes in.
        b->gameObject()->SetActive(true);
        // The height stays the block's own, as the marks stand at another y.
        b->SetPosition({posLeft->position().x, b->position().y, 0});
    }
    // The callback can outlive this component, so it holds a Ref and tests it before starting the
    // opposite leg.
    Ref<BuildBright> self(this);
    level_kit::SweepLeg(
        b, end->position(),
        {.axis = level_kit::SweepAxis::X, .fullLegSeconds = speedTime, .shareByDistance = false},
        [self, block, towardsRight] {
            if (self) self->Slide(block, !towardsRight);
        });
}

void BuildBright::Update() {
    if (GlobalConfig::Ins()->isOutingGame) {
        GameTween::Kill(transform());
        return;
    }
    ::LevelController* lc = levelController.get();
    if (level_kit::PointerOverInterface() || (lc && lc->isGameDone) ||
        !Input::GetMouseButtonDown(0))
        return;
    // With three blocks the first two taps take brightCurr from 0 to 2, and the third goes on to
    // the push. The count is signed because an empty list must give -1 here; an unsigned one would
    // wrap round.
    const int count = int(blockBright.size());
    if (brightCurr < count - 1) {
        if (Transform* b = blockBright[size_t(brightCurr)].get()) GameTween::Kill(b);
        ++brightCurr;
        Slide(size_t(brightCurr), true);
        return;
    }
    // Further taps end here, so there is one push and one loss timer.
    if (isAddForced) return;
    if (brightCurr >= 0 && brightCurr < count)
        if (Transform* b = blockBright[size_t(brightCurr)].get()) GameTween::Kill(b);
    isAddForced = true;
    if (GameObject* hint = hintObj.get()) hint->SetActive(false);
    // One step's push to the right, as a force (not an impulse).
    if (cake) cake->AddForce({force, 0});
    StartCoroutine(WaitCake());
}

Routine BuildBright::WaitCake() {
    co_await WaitForSeconds(kWaitForCake);
    ::LevelController* lc = levelController.get();
    // The flag is read after the wait because the cake may have been eaten in the meantime.
    if (lc && lc->isGameDone) co_return;
    ManagerGame::Ins()->ActivePanel(TYPEPANEL::LOSE, true, 1);
    if (lc) lc->SetIsGameDone(true);
}

void BuildBright::HumanEat() {
    if (human && humanEat) human->SetSprite(humanEat);
}

void CheckEat::OnTriggerEnter2D(Collider2D* other) {
    ::LevelController* lc = levelController.get();
    if (!other || !other->CompareTag(BuildBright::kCakeTag) || !lc || lc->isGameDone) return;
    if (buildBright) buildBright->HumanEat();
    // Set at once, ahead of the delayed panel, so that taps and the running loss timer have no
    // further effect.
    lc->SetIsGameDone(true);
    // The cake's own object is the one to hide; the touching collider's object stands in when no
    // body is linked.
    Rigidbody2D* body = buildBright ? buildBright->cake.get() : nullptr;
    (body ? body->gameObject() : other->gameObject())->SetActive(false);
    ManagerGame::Ins()->ActivePanel(TYPEPANEL::WIN, true, 1);
}
