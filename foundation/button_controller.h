#pragma once
// A plain click target: a click raises its one action with the button.
#include <functional>

#include "engine/engine.h"
#include "engine/events/event_handlers.h"

namespace CorvaBase::Base::UI {

class ButtonController : public engine::Component, public engine::IPointerClickHandler {
  public:
    std::function<void(ButtonController*)> callBackClick;

    // Registers the action; an empty one leaves the old action in place.
    void OnClick(std::function<void(ButtonController*)> action) {
        if (action) callBackClick = std::move(action);
    }
    void OnPointerClick(engine::PointerEventData&) override {
        if (callBackClick) callBackClick(this);
    }
    void PlayButtonSound() {}
};

}  // namespace CorvaBase::Base::UI
