#include "minigames/tap_timing/get_interative.h"

#include "engine/physics2d/collider2d.h"

using namespace engine;

void GetInterative::OnTriggerEnter2D(Collider2D* other) {
    MoveLoop* game = moveLoop.get();
    ::LevelController* lc = game ? game->LevelController() : nullptr;
    // Contacts before the tap do not count and do not use up the one evaluation.
    if (!lc || !lc->IsGameDone() || isChecked) return;
    // Whatever it touches, only this first contact is evaluated.
    isChecked = true;
    GameObject* o = other ? other->gameObject() : nullptr;
    if (o && o->CompareTag(kMatchTag)) {
        isMarch = true;
        Log::Info(kMatchLog);
        if (game->isWin && callAction) callAction();
        if (callIsCol) callIsCol();
    } else if (o && o->CompareTag(kCheckColFirstTag)) {
        if (callIsCol) callIsCol();
        Log::Info(kConfirmLog);
        Log::Info(kNotMatchLog);
    }
}
