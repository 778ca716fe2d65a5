/*
 * Plays the fades, press reactions, height changes and moves through the update tweens of
 * BehaviourController. Since a component has one such tween, hiding during a fade-in cancels the
 * fade-in without its end action. Callbacks capture an engine reference and test it, because the
 * tween calls them on later frames, when the object may be gone.
 */
#include "foundation/interface_effects.h"

using namespace engine;

namespace CorvaBase::Base::UI::Effect {

void EffectAlphaShow::Awake() {
    alphaGroup = GetComponent<CanvasGroup>();
}

void EffectAlphaShow::ShowEffect() {
    gameObject()->SetActive(true);
    Ref<EffectAlphaShow> self(this);
    // The fade starts at firstAlpha whatever the alpha is now, so a show that interrupts a hide
    // begins again from there.
    UpdateValue(
        firstAlpha, lastAlpha,
        [self](float a) {
            if (self) self->SetAlpha(a);
        },
        [self] {
            if (self) self->_ShowEndEvent.Raise();
        });
}

void EffectAlphaShow::HideEffect() {
    Ref<EffectAlphaShow> self(this);
    UpdateValue(
        lastAlpha, firstAlpha,
        [self](float a) {
            if (self) self->SetAlpha(a);
        },
        [self] {
            if (!self) return;
            // Deactivated before the action is raised, so an action that shows the object again is
            // not undone.
            self->gameObject()->SetActive(false);
            self->_HildeEndEvent.Raise();
        });
}

void EffectAlphaShow::ShowNormal() {
    gameObject()->SetActive(true);
    SetAlpha(1);
}

void EffectAlphaShow::ImHideEffect() {
    SetAlpha(firstAlpha);
    gameObject()->SetActive(false);
}

void EffectBtnColor::Awake() {
    img = GetComponent<ui::Image>();
}

void EffectBtnColor::Start() {
    // The colour to return to is read before a press can tint the image.
    if (img) originColor = img->color();
}

void EffectBtnColor::OnPointerDown(PointerEventData&) {
    Ref<ui::Image> image = img;
    UpdateColor(originColor, ToColor, [image](Color c) {
        if (image) image->SetColor(c);
    });
}

void EffectBtnColor::OnPointerUp(PointerEventData&) {
    Ref<ui::Image> image = img;
    UpdateColor(ToColor, originColor, [image](Color c) {
        if (image) image->SetColor(c);
    });
}

// Replaces any duration and ease set on the component before Awake.
void EffectBtnDropDown::Awake() {
    _LeanTweenType = LeanTweenType::linear;
    timePerforme = 0.5f;
    currentRect = GetComponent<RectTransform>();
}

void EffectBtnDropDown::HeightTo(float size) {
    if (!currentRect) return;
    Ref<RectTransform> rect = currentRect;
    // Starts from the present height, so a reversal carries on from there: closing at 500 runs
    // from 500 to closeSize. The width is read again on each step, so a change made to it
    // meanwhile is kept.
    UpdateValue(currentRect->sizeDelta().y, size, [rect](float h) {
        if (rect) rect->SetSizeDelta({rect->sizeDelta().x, h});
    });
}

void EffectBtnDropDown::ShowEffect() {
    if (blurImage) blurImage->SetActive(false);
    HeightTo(openSize);
}

void EffectBtnDropDown::HideEffect() {
    if (blurImage) blurImage->SetActive(true);
    HeightTo(closeSize);
}

void EffectBtnScale::OnPointerDown(PointerEventData&) {
    ScaleUpdate({toScale, toScale, toScale});
}

void EffectBtnScale::OnPointerUp(PointerEventData&) {
    // Shares the update tween with the press, so a quick release takes over from the scale reached
    // so far.
    ScaleUpdate({fromScale, fromScale, fromScale});
}

void EffectFlyShow::Fly(float fromY, float toY) {
    Vec3 p = transform()->position();
    transform()->SetPosition({p.x, fromY, p.z});
    MoveUpdateLocal({p.x, toY, p.z});
}

void EffectSlide::Awake() {
    originPos = {transform()->position().x, 0, 0};
}

void EffectSlide::ShowEffect() {
    gameObject()->SetActive(true);
    Ref<EffectSlide> self(this);
    MoveUpdate(moveTo, [self] {
        if (self) self->_ShowEndEvent.Raise();
    });
}

void EffectSlide::HideEffect() {
    gameObject()->SetActive(false);
    MoveUpdate(moveTo);
}

void EffectSlide::ImHide() {
    transform()->SetPosition(moveTo);
}

}  // namespace CorvaBase::Base::UI::Effect
