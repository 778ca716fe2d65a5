#pragma once
// A push button: raises onClick when a click (down and up on it, no drag) lands while it is
// interactable.
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
  public:
    UiEvent<> onClick;
    void OnPointerClick(PointerEventData& e) override;
    // Raises onClick as a click would.
    void Press();
};

}  // namespace engine::ui
