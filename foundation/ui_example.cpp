/*
 * Button handlers that move between sample screens: each opens the next screen through UIManager,
 * then closes its own. The score shown on the end screens is a random number, and GameManager
 * applies device settings on waking.
 */
#include "foundation/ui_example.h"

#include <string>

#include "engine/device/screen.h"
#include "foundation/ui_manager.h"

using namespace engine;

namespace UIExample {

void GameManager::Awake() {
    Input::multiTouchEnabled = false;
    Screen::SetTargetFrameRate(60);
    Screen::SetSleepTimeout(Screen::kNeverSleep);
}

void MainMenu::PlayButton() {
    UIManager::Ins()->OpenUI<GamePlay>();
    CloseDirectly();
}

void GamePlay::WinButton() {
    // The upper bound is exclusive, so a win shows 100 to 199 and a loss 0 to 99.
    if (Win* w = UIManager::Ins()->OpenUI<Win>(); w && w->score)
        w->score->SetText(std::to_string(Random::Range(100, 200)));
    CloseDirectly();
}

void GamePlay::LoseButton() {
    if (Lose* l = UIManager::Ins()->OpenUI<Lose>(); l && l->score)
        l->score->SetText(std::to_string(Random::Range(0, 100)));
    CloseDirectly();
}

void GamePlay::SettingButton() {
    if (openSetting) openSetting();
}

void Win::MainMenuButton() {
    UIManager::Ins()->OpenUI<MainMenu>();
    CloseDirectly();
}

void Lose::MainMenuButton() {
    UIManager::Ins()->OpenUI<MainMenu>();
    CloseDirectly();
}

}  // namespace UIExample
