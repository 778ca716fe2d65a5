#pragma once
// An interface element's pointer-down event handed to the game (the press areas that templates
// bind to a controller's handler).
#include <functional>

#include "engine/core/component.h"
#include "engine/events/event_handlers.h"

namespace level_kit {

class PressArea : public engine::Component, public engine::IPointerDownHandler {
  public:
    std::function<void(engine::GameObject*)> onPointerDown;
    void OnPointerDown(engine::PointerEventData&) override {
        if (onPointerDown) onPointerDown(gameObject());
    }
};

}  // namespace level_kit
