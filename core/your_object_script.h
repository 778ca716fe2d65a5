#pragma once
// Hides an object while any of the covers it watches is open: the settings popup, the mini-game
// list, the rating prompt, the no-internet overlay, the completion panel, the loss panel.
#include "engine/engine.h"

class YourObjectScript : public engine::Component {
  public:
    bool isCheckPopupSetting = false;
    bool isCheckPopupMinGame = false;
    bool isCheckPopupRatting = false;
    bool isCheckPopupNoInternet = false;
    bool isCheckGameWin = false;
    bool isCheckGameLose = false;
    engine::Ref<engine::GameObject> objHide;

    // True when an enabled check finds its cover open.
    bool CheckCoverUI() const;

    void Update() override;
};
