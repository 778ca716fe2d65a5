#pragma once
// The mode's small settings popup: its one action opens the rating popup.
#include "engine/ui/button.h"
#include "music_mode/base_panel.h"

class SettingPopup : public BasePanel {
  public:
    engine::Ref<engine::ui::Button> closeBtn, rateBtn;

    void OnRate();

  protected:
    void OnAwake() override;
};
