#pragma once
// The base library's sample screens and their manager, driven by buttons on their templates.
#include <functional>

#include "engine/ui/text.h"
#include "foundation/singleton.h"
#include "foundation/ui_canvas.h"

namespace UIExample {

class GameManager : public Singleton<GameManager> {
  public:
    void Awake() override;
};

class MainMenu : public UICanvas {
  public:
    void PlayButton();
};

class GamePlay : public UICanvas {
  public:
    void WinButton();
    void LoseButton();
    void SettingButton();
    // Opens the settings screen; the settings screen lives above this library, which sets it.
    static inline std::function<void()> openSetting;
};

class Win : public UICanvas {
  public:
    engine::Ref<engine::ui::Text> score;
    void MainMenuButton();
};

class Lose : public UICanvas {
  public:
    engine::Ref<engine::ui::Text> score;
    void MainMenuButton();
};

}  // namespace UIExample
