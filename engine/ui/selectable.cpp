/*
 * Keeps the pointer and interactable state of a control and turns it into a colour for the target
 * graphic. Handlers and setters record a flag and then call UpdateVisual, which picks the colour
 * from the flags afresh. LateUpdate covers changes that arrive without a call.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/events/event_system.h"
#include "engine/ui/canvas.h"

namespace engine::ui {

void Selectable::SetInteractable(bool on) {
    interactable_ = on;
    UpdateVisual();
}

void Selectable::SetTargetGraphic(Graphic* g) {
    target_ = Ref<Graphic>(g);
    UpdateVisual();
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::InteractableFor(gameObject());
}

void Selectable::Awake() {
    // A graphic assigned earlier is kept; otherwise the one on the same object is used.
    if (!target_) target_ = Ref<Graphic>(GetComponent<Graphic>());
}

void Selectable::OnEnable() {
    lastInteractable_ = IsInteractable();
    UpdateVisual();
}

void Selectable::OnDisable() {
    // Cleared so that a control disabled while pressed doesn't come back looking pressed.
    inside_ = down_ = false;
    UpdateVisual();
}

void Selectable::LateUpdate() {
    // A parent canvas group can change without telling this control, so the result is polled and
    // compared.
    bool now = IsInteractable();
    if (now != lastInteractable_) {
        lastInteractable_ = now;
        UpdateVisual();
    }
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    if (IsInteractable())
        if (auto* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
    down_ = true;
    UpdateVisual();
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    down_ = false;
    UpdateVisual();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    inside_ = true;
    UpdateVisual();
}

void Selectable::OnPointerExit(PointerEventData&) {
    inside_ = false;
    UpdateVisual();
}

// Disabled wins over pressed, and pressed over highlighted. A press dragged off the control shows
// the normal colour and returns to pressed when the pointer comes back.
void Selectable::UpdateVisual() {
    Graphic* g = target_.get();
    if (!g || transition_ != SelectableTransition::ColorTint) return;
    Color c = colors_.normalColor;
    if (!IsInteractable()) {
        c = colors_.disabledColor;
    } else if (down_ && inside_) {
        c = colors_.pressedColor;
    } else if (inside_) {
        c = colors_.highlightedColor;
    }
    c = c * colors_.colorMultiplier;
    g->CrossFadeColor(c, colors_.fadeDuration, true, true);
}

}  // namespace engine::ui
