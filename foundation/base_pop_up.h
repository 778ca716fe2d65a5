#pragma once
// A popup that scales in from nothing when it starts and out to nothing when closed; with an
// exit button, that button closes it. It stays active at scale 0 once closed.
#include <functional>

#include "foundation/behaviour_controller.h"
#include "foundation/button_controller.h"

namespace CorvaBase::Base::Controller {

enum class TypeClosePopUp { ClickUpToClose = 0, ClickButtonToClose = 1, None = 2 };

class BasePopUp : public BehaviourController, public engine::IPointerClickHandler {
  public:
    engine::Ref<UI::ButtonController> BtnExit;
    std::function<void()> _callbackClosePopUp;
    TypeClosePopUp typeClosePopUp = TypeClosePopUp::None;
    TypeClosePopUp currentTypeClosePopUp = TypeClosePopUp::None;

    // A click on the popup itself does nothing, whatever its close type.
    void OnPointerClick(engine::PointerEventData&) override {}
    void Start() override;
    virtual void OnActive();
    virtual void ClosePopUp();
};

}  // namespace CorvaBase::Base::Controller
