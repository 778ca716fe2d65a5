/*
 * Gives mini-game controllers their common start, ending and input gate. A controller asks a gate
 * before it acts on input; the gate reads the global flags and the level's state, and on time-out
 * also triggers the ending. GameWin and GameLose mark the level done and ask the hub for the panel
 * after a delay.
 */
#include "core/game_prepare.h"

#include "app/sound_controller.h"
#include "core/global_config.h"
#include "core/level_manager.h"
#include "core/manager_game.h"
#include "core/menu_game.h"
#include "engine/events/event_system.h"
#include "engine/tween/game_tween.h"

using namespace engine;

// An override that does not call this one must start the countdown itself.
void IGamePrepare::Start() {
    ManagerGame* hub = ManagerGame::Ins();
    if (LevelManager* lm = hub->levelManager.get()) {
        lm->RunCountDown();
        if (MenuGame* menu = lm->menuGame.get()) menu->VisualUiGameCompleate(false);
    }
}

void IGamePrepare::DelayChangeColor() {
    // Destroyed and switched-off sprites are skipped and keep their colour.
    for (auto& r : objChangeColor)
        if (r && r->gameObject()->activeSelf()) r->SetColor(colorComplete);
    SoundController* s = SoundController::Ins();
    s->PlayHaptic(HapticPreset::MediumImpact);
    s->PlayOneShot(SoundType::SFX_Wrong, 1.0f);
}

void IGamePrepare::GameWin(float timeShowWin) {
    // Marked done before the delay starts, so the gates refuse input while the panel is awaited.
    if (auto* lc = levelController.get()) lc->SetIsGameDone(true);
    ManagerGame::Ins()->ActivePanel(TYPEPANEL::WIN, true, timeShowWin);
}

void IGamePrepare::GameLose(float timeShowLose) {
    if (auto* lc = levelController.get()) lc->SetIsGameDone(true);
    GlobalConfig::Ins()->isResetSound = true;
    ManagerGame::Ins()->ActivePanel(TYPEPANEL::LOSE, true, timeShowLose);
    Invoke(kDelayChangeColor, 0.2f, [this] { DelayChangeColor(); });
}

// Just stores the callback; GameNotReady runs it once, when it finds the time is up.
void IGamePrepare::ActionGameOverTime(std::function<void()> callback) {
    callBackOverTime = std::move(callback);
}

// `call` is taken by value, so the routine owns it across the waits. A missing level keeps it
// waiting.
Routine IGamePrepare::IWaitGameRun(std::function<void()> call) {
    co_await WaitUntil([this] { return levelController && levelController->isGameRun; });
    co_await WaitUntil([this] { return levelController && levelController->isGameAppeared; });
    if (call) call();
}

// Steps 1 to 3 of both gates; true when the input is to be ignored.
bool IGamePrepare::GateCommon() {
    GlobalConfig* gc = GlobalConfig::Ins();
    if (gc->isOutingGame) {
        // The player is leaving: the controller's own running tween is stopped too.
        GameTween::Kill(transform());
        return true;
    }
    if (gc->isPauseGame || gc->isOpenSetting) return true;
    ::LevelController* lc = levelController.get();
    // A missing level counts as closed, so both gates may use levelController unchecked after this
    // returns false.
    return !lc || lc->isGameDone || !lc->isGameAppeared || !lc->isGameRun;
}

bool IGamePrepare::GameNotReady() {
    if (GateCommon()) return true;
    ::LevelController* lc = levelController.get();
    if (lc->isOverTime) {
        if (!isCallOverTime) {
            // The gate is asked again and again; this latch makes the time-out ending happen once.
            isCallOverTime = true;
            lc->SetIsGameDone(true);
            if (callBackOverTime) callBackOverTime();
            Invoke(kDelayChangeColor, 0.2f, [this] { DelayChangeColor(); });
        }
        return true;
    }
    EventSystem* es = EventSystem::current();
    // Without an event system no interface can cover the game, so the input passes.
    if (!es) return false;
    bool over = es->IsPointerOverGameObject();
    if (Input::touchCount() > 0)
        over = over || es->IsPointerOverGameObject(Input::GetTouch(0).fingerId);
    return over;
}

// Unlike GameNotReady, lets presses over the interface through, and on time-out greys the sprites
// without marking the level done or running callBackOverTime. Both share isCallOverTime, so the
// first gate to see the time-out decides.
bool IGamePrepare::GameNotReadyNotOverLayUI() {
    if (GateCommon()) return true;
    if (levelController->isOverTime) {
        if (!isCallOverTime) {
            isCallOverTime = true;
            Invoke(kDelayChangeColor, 0.2f, [this] { DelayChangeColor(); });
        }
        return true;
    }
    return false;
}
