/*
 * Keeps the in-game menus in step with the game state: camera controls, skip button, countdown and
 * level number. The methods only push values into fields and objects, and nearly all of those
 * objects are optional and tested first.
 */
#include "core/global_config.h"
#include "core/level_manager.h"
#include "core/menu_game.h"
#include "core/manager_game.h"
#include "core/menu_mini_game.h"

void MenuGame::SetUp(bool isCam) {
    // The choice is stored before the activity test, so a call on a hidden menu still records it
    // although no object changes.
    isActiveCam = isCam;
    if (!gameObject()->activeInHierarchy()) return;
    if (cameraController && !cameraController->CheckCameraOpenClick())
        cameraController->gameObject()->SetActive(isActiveCam);
    if (isActiveCam) {
        if (containUI) containUI->SetActive(!isHideUI);
    } else {
        // Without the camera the interface comes back even if isHideUI is set.
        if (containUI) containUI->SetActive(true);
        if (cameraController) cameraController->gameObject()->SetActive(false);
    }
}

void MenuGame::VisualUiGameCompleate(bool isCompleteGame) {
    if (btnSkip) btnSkip->SetActive(!isCompleteGame);
}

void MenuGame::UpdateTimeGame(float time) { countDownText = LevelManager::FormatTime(time); }
// Levels count from zero inside, so index 0 reads "Level 1".
void MenuGame::UpdateLvlGame(int lvl) { levelText = "Level " + std::to_string(lvl + 1); }

void MenuGame::RessetUI() {
    if (GlobalConfig::Ins()->modeGame == MODEGAME::COREMODE) {
        VisualUiGameCompleate(false);
        PlayOpening();
    }
    if (ManagerGame* hub = ManagerGame::Existing())
        if (LevelManager* lm = hub->levelManager.get()) UpdateLvlGame(lm->lvlCur());
}

void MenuGame::PlayOpening() {}

void MenuMiniGame::UpdateTimeGame(float time) { timeText = LevelManager::FormatTime(time); }
