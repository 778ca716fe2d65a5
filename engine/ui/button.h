#pragma once
// A push button: raises onClick when a click (down and up on it, no drag) lands while it is
// interactable.
#include "engine/core/ui_event.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
  public:
    UiEvent<> onClick;
    void OnPointerClick(PointerEventData& e) override;
    // Raises onClick as a click would.
    void Press();
};

}  // namespace engine::ui
