/*
 * Drives a button's scale from pointer events. Press, release and the idle float each kill the
 * transform's tweens before starting their own, so the latest event wins. A release leads back
 * into the float through its completion.
 */
#include "foundation/button_effect.h"

#include "engine/tween/game_tween.h"

using namespace engine;

void ButtonEffect::Awake() {
    _button = GetComponent<ui::Button>();
}

bool ButtonEffect::Interactable() const {
    return _button && _button->interactable();
}

// Each reaction starts from a still transform so two tweens never fight over it.
void ButtonEffect::Reset(bool rotation) {
    GameTween::Kill(transform());
    if (rotation) transform()->SetLocalRotation(Quat::Identity());
}

void ButtonEffect::Float(Ease ease) {
    // Endless yoyo between the starting scale and 1.1, 0.6 s each way, so callers bring the button
    // to scale 1 first.
    TweenScale(transform(), Vec3{kFloatScale, kFloatScale, 1}, kFloatTime)
        .SetEase(ease)
        .SetLoops(-1, LoopType::Yoyo)
        .SetUpdate(true);
}

void ButtonEffect::OnEnable() {
    Reset();
    if (!floatButton) return;
    transform()->SetLocalScale({1, 1, 1});
    Float(Ease::Linear);
}

void ButtonEffect::OnDisable() {
    Reset(false);
    transform()->SetLocalScale({1, 1, 1});
}

void ButtonEffect::Press() {
    Reset();
    TweenScale(transform(), kPressScale, kPressTime).SetEase(Ease::InQuad).SetUpdate(true);
}

void ButtonEffect::Release() {
    Reset();
    Ref<ButtonEffect> self(this);
    TweenScale(transform(), 1.0f, kPressTime)
        .SetEase(Ease::InQuad)
        .SetUpdate(true)
        .OnComplete([self] {
            // The tween ends after this call has returned, so the component may be gone by then.
            if (self && self->floatButton) self->Float(Ease::InOutQuad);
        });
}

void ButtonEffect::OnPointerDown(PointerEventData&) {
    if (Interactable()) Press();
}

void ButtonEffect::OnPointerEnter(PointerEventData&) {
    // _isEnter keeps a repeated enter from restarting the press until an exit clears it.
    if (!Interactable() || _isEnter) return;
    _isEnter = true;
    Press();
}

void ButtonEffect::OnPointerExit(PointerEventData&) {
    _isEnter = false;
    // No Interactable check here, so a button disabled while pressed still returns to full size.
    Release();
}

void ButtonEffect::OnPointerUp(PointerEventData&) {
    Release();
}
