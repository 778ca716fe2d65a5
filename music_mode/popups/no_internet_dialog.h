#pragma once
// Tells the player the device is offline, with a button to the device's settings. It fades in
// and out on real time and is kept across scene loads, one copy at a time.
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "foundation/base_dialog.h"

class NoInternetDialog : public BasePopUp::BaseDialog {
  public:
    static constexpr float kFadeTime = 0.5f;

    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::GameObject> bg;
    engine::Ref<engine::ui::Button> btnSetting;

    void Show() override;
    void Hide() override;
    void OnClickSetting();

    void Awake() override;
    void Start() override;

  private:
    void FadeTo(float alpha, bool hidePanelAtEnd);
};

void BuildNoInternetDialog(engine::GameObject& root);
