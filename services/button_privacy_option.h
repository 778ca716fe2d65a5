#pragma once
// The privacy-options entry point: a button that opens the consent service's privacy form, and
// a checker that shows it only while the consent service requires it.
#include <functional>

#include "engine/engine.h"
#include "engine/ui/button.h"

class ButtonPrivacyOption : public engine::Component {
  public:
    engine::Ref<engine::ui::Button> _btn;
    void Awake() override;
};

class ButtonPrivacyOptionChecker : public engine::Component {
  public:
    engine::Ref<ButtonPrivacyOption> _buttonPrivacyOption;
    std::function<void()> _onButtonStatusOn;
    std::function<void()> _onButtonStatusOff;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Refresh();
    int token_ = 0;
};
