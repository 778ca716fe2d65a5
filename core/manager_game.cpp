/*
 * Turns a level result or a panel request into the right panel, at once or after a delay.
 * ActivePanel is the centre: a win with steps left opens the step panel and returns, while a final
 * result first updates progress and music, then cancels what was pending and schedules its own
 * panel through callBack and DelayCall. GetPanel maps a TYPEPANEL to its object for both opening
 * and closing. There is one callBack slot and one named invoke, so a newer result replaces the one
 * still waiting.
 */
#include "core/manager_game.h"

#include "app/sound_controller.h"
#include "core/game_lose.h"
#include "core/game_win.h"
#include "core/global_config.h"
#include "core/home_panel.h"
#include "core/level_manager.h"
#include "core/menu_game.h"
#include "core/menu_mini_game.h"
#include "core/panel_complete_mini_game.h"
#include "core/process_level.h"
#include "core/take_photo.h"
#include "core/ui_mini_game.h"
#include "engine/storage/save_store.h"
#include "engine/tween/game_tween.h"

using namespace engine;

UIMiniGame* ManagerGame::PanelListGame() const {
    return panelListGame.get();
}
::GameLose* ManagerGame::Lose() const {
    return panelLose.get();
}
::GameWin* ManagerGame::PanelWin() const {
    return panelWin.get();
}
PanelCompleteMiniGame* ManagerGame::PanelWinCamera() const {
    return panelWinCamera.get();
}
::TakePhoto* ManagerGame::TakePhoto() const {
    return takePhoto.get();
}
::HomePanel* ManagerGame::HomePanel() const {
    return homePanel.get();
}
::LevelManager* ManagerGame::LevelManager() const {
    return levelManager.get();
}
::LevelManager* ManagerGame::ExistingLevelManager() {
    // Goes through Existing() where other callers use Ins(), so callers must be ready for a null
    // result.
    ManagerGame* hub = Existing();
    return hub ? hub->levelManager.get() : nullptr;
}

void ManagerGame::Awake() {
    if (UIMiniGame* list = panelListGame.get()) list->gameObject()->SetActive(false);
    if (IPanelBuildHome* build = PanelBuildHome()) build->SetUpRooms();
}

void ManagerGame::Start() {
    GlobalConfig::Ins()->isLoadedGame = true;
}

// More than a lookup: asking for LOSE or WIN also hides the core menu's skip button, even when the
// caller means to close the panel. The button returns through MenuGame::RessetUI or when the menu
// is enabled again. The result is null when the panel's reference is not set.
GameObject* ManagerGame::GetPanel(TYPEPANEL type) {
    auto hideSkip = [this] {
        if (::LevelManager* lm = levelManager.get())
            if (MenuGame* m = lm->menuGame.get()) m->VisualUiGameCompleate(true);
    };
    switch (type) {
        case TYPEPANEL::LOSE:
            hideSkip();
            return panelLose ? panelLose->gameObject() : nullptr;
        case TYPEPANEL::WIN:
            hideSkip();
            // WIN is the final win and maps to panelWinCamera; panelWin is the panel between
            // steps, reached as WINSTEP.
            return panelWinCamera ? panelWinCamera->gameObject() : nullptr;
        case TYPEPANEL::HomePanel:
            return homePanel ? homePanel->gameObject() : nullptr;
        case TYPEPANEL::WINSTEP:
            return panelWin ? panelWin->gameObject() : nullptr;
    }
    return nullptr;
}

void ManagerGame::PanelCloseDirectly(TYPEPANEL type) {
    if (GameObject* p = GetPanel(type)) p->SetActive(false);
}

// Runs when the invoke scheduled by ActivePanel fires. callBack is not cleared afterwards, so a
// direct call repeats the last scheduled panel.
void ManagerGame::DelayCall() {
    if (callBack) callBack();
}

// Picks the step display from the number of steps: a difficultyCurMax of 0 or 1 shows the
// single-step form, where process is ignored, and 2 or more shows the three-step form with process
// marked.
void ManagerGame::SetProcessLevel(int process) {
    ::ProcessLevel* dots = processLevel.get();
    ::LevelManager* lm = levelManager.get();
    if (!dots || !lm) return;
    if (lm->difficultyCurMax < 2) {
        dots->SetVisual(TypeProcessLevel::OneStep);
    } else {
        dots->SetVisual(TypeProcessLevel::ThreeStep);
        dots->SetProcess(process);
    }
}

// timeDelay matters just for showing LOSE, WIN or WINSTEP. The home panel, and hiding any panel,
// take effect at once, and the step panel of an unfinished mini-game ignores the delay as well.
void ManagerGame::ActivePanel(TYPEPANEL type, bool isActive, float timeDelay) {
    ::LevelManager* lm = levelManager.get();
    GlobalConfig* gc = GlobalConfig::Ins();
    // 1. A step won with steps left: the step panel at once, Next runs the mini-game's next step.
    if (type == TYPEPANEL::WIN && isActive && lm &&
        lm->typeDifficultyCur < lm->difficultyCurMax - 1) {
        // With difficultyCurMax = 3, wins at typeDifficultyCur 0 and 1 come here (both below 2),
        // and the win at 2 goes on to the final path.
        SaveStore::Save<bool>(kStartTutBuildKey, true);
        // A loss panel scheduled before this win must not come up over the step panel.
        CancelInvoke(kDelayCallInvoke);
        if (::GameWin* step = panelWin.get()) {
            // Next is pressed some time later, so the callback holds a Ref and tests it before
            // use.
            Ref<::LevelManager> lmRef(lm);
            step->callBackNext = [lmRef] {
                if (!lmRef) return;
                if (lmRef->callNextStep)
                    lmRef->callNextStep();
                else  // Next only closes the panel; Skip and Home still lead on.
                    Log::Warning("ManagerGame: step won but the mini-game registered no next step");
            };
            step->gameObject()->SetActive(true);
        }
        // Leaving here keeps an unfinished mini-game from advancing lvlCur, and leaves its running
        // tweens alone.
        return;
    }
    if (isActive && gc->IsListMode() && type == TYPEPANEL::WIN) {
        SaveStore::Save<bool>(kStartTutBuildKey, true);
        if (lm && lm->menuMiniGame) lm->menuMiniGame->SetVisualUICamera(false);
    }
    if (isActive && gc->modeGame == MODEGAME::COREMODE && type == TYPEPANEL::WIN) {
        // One advance per level instance and step: a repeated final win must not skip a level.
        LevelController* lc = lm ? lm->lvlCurrObj.get() : nullptr;
        // Example: the first final win of instance 57 finds another stored key, raises lvlCur and
        // stores 57; a second win of the same instance matches and changes nothing. With no
        // current level there is nothing to compare, so each call advances.
        uint64_t key = lc ? lc->GetInstanceID() : 0;
        if (!lc || key != lastAdvancedLevel_) {
            if (lm) lm->SetLvlCur(lm->lvlCur() + 1);
            lastAdvancedLevel_ = key;
        }
        SaveStore::Save<bool>(kStartTutBuildKey, true);
    }
    if (isActive && type != TYPEPANEL::HomePanel)
        SoundController::Ins()->PlayMusic(SoundType::BG_Gameplay, 0.0f);
    // Drops every pending invoke of the hub, so a result panel still waiting cannot open on top of
    // this request. This has to come before the new Invoke below, and it happens for hide requests
    // too.
    CancelInvoke();
    GameTween::KillAll(false);
    GameObject* panel = GetPanel(type);
    if (isActive && type != TYPEPANEL::HomePanel) {
        // The panel may be gone when the delay ends, so the callback tests this reference first.
        // An unset panel ends there as well and nothing opens.
        Ref<GameObject> panelRef(panel);
        callBack = [panelRef, type] {
            if (!panelRef) return;
            if (type == TYPEPANEL::LOSE || type == TYPEPANEL::WIN)
                SoundController::Ins()->StopSound();
            panelRef->SetActive(true);
        };
        // The invoke carries a name so that the step branch above can cancel this one alone.
        Invoke(kDelayCallInvoke, timeDelay, [this] { DelayCall(); });
        return;
    }
    if (panel) panel->SetActive(isActive);
}
