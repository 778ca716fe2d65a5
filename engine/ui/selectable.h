/*
 * Declares the shared state of pointer-driven controls and the colours they show. Derived controls
 * that override a handler or OnEnable need to call the base version too, because that is where the
 * flags, the selection and the tint are updated.
 */
#pragma once
// Base of interactive controls: the interactable switch (also off under a non-interactable canvas
// group), the pressed / highlighted state and the colour tint of the target graphic.
#include "engine/core/object.h"
#include "engine/events/event_handlers.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

// Only ColorTint makes UpdateVisual touch the graphic; with the other values it returns early.
enum class SelectableTransition { None, ColorTint, SpriteSwap, Animation };

// One colour per state. The chosen one is multiplied by colorMultiplier and then faded in over
// fadeDuration.
struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
  public:
    // The control's own switch alone; IsInteractable also asks the canvas groups.
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    Graphic* targetGraphic() const { return target_.get(); }
    void SetTargetGraphic(Graphic* g);
    SelectableTransition transition() const { return transition_; }
    void SetTransition(SelectableTransition t) { transition_ = t; }
    const ColorBlock& colors() const { return colors_; }
    // Only stores the colours; they appear the next time the state is redrawn.
    void SetColors(const ColorBlock& c) { colors_ = c; }

    // Interactable and not under a canvas group that forbids interaction.
    bool IsInteractable() const;
    bool IsActive() const { return isActiveAndEnabled(); }
    bool isPointerInside() const { return inside_; }
    // Stays true while the left button is held, even if the pointer has left, and is also set on a
    // control that isn't interactable.
    bool isPointerDown() const { return down_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  protected:
    void UpdateVisual();

  private:
    bool interactable_ = true;
    Ref<Graphic> target_;
    SelectableTransition transition_ = SelectableTransition::ColorTint;
    ColorBlock colors_;
    bool inside_ = false, down_ = false;
    // Result of IsInteractable at the last check, which lets LateUpdate redraw only on a change.
    bool lastInteractable_ = true;
};

}  // namespace engine::ui
