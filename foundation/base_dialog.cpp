/*
 * Drives a dialog through activation: Show() activates the object, OnEnable lists it in the shared
 * StackBox, starts the scale-in and raises its canvas, and Hide() shrinks the panel and
 * deactivates the object when that tween ends. OnDisable then runs the one-time close action. The
 * two tween ids let Show() and Hide() cancel each other's animation.
 */
#include "foundation/base_dialog.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/tween/popup_tween.h"

using namespace engine;

namespace BasePopUp {

void BaseDialog::Awake() {
    canvas = GetComponent<Canvas>();
    if (canvas) canvas->SetWorldCamera(Camera::main());
}

void BaseDialog::PushOnStack() {
    // Re-showing moves the dialog to the top instead of listing it again, so the stack stays
    // as long as the number of live dialogs.
    std::erase_if(StackBox, [this](const Ref<BaseDialog>& d) { return !d || d == this; });
    StackBox.push_back(this);
}

void BaseDialog::OnEnable() {
    if (!isStack) return;
    PushOnStack();
    DoAppear();
    OnStart();
}

void BaseDialog::DoAppear() {
    if (!isAnim) {
        if (OnAppearDone) OnAppearDone();
        return;
    }
    if (!mainPanel) return;
    GameObject* panel = mainPanel->gameObject();
    if (appearTween_) PopupTween::cancel(appearTween_);
    mainPanel->transform()->SetLocalScale(Vec3(0, 0, 0));
    // The tween may outlive the dialog, so the callback holds a Ref and tests it instead of
    // capturing a bare this.
    Ref<BaseDialog> self(this);
    appearTween_ = PopupTween::scale(panel, Vec3(1, 1, 1), kAppearTime)
                       .setEase(LeanTweenType::easeOutBack)
                       .setIgnoreTimeScale(true)
                       .setOnComplete([self] {
                           if (self && self->OnAppearDone) self->OnAppearDone();
                       })
                       .uniqueId();
}

// Showing dialogs at orders 3 and 5 give this canvas 6. The search starts at 0, so the result is
// at least 1 even if the existing orders are negative.
void BaseDialog::OnStart() {
    if (StackBox.empty()) return;
    int order = 0;
    for (const Ref<BaseDialog>& d : StackBox) {
        if (!d || !d->gameObject()->activeInHierarchy() || !d->canvas) continue;
        order = std::max(order, d->canvas->sortingOrder());
    }
    if (canvas) canvas->SetSortingOrder(order + 1);
}

void BaseDialog::Show() {
    // Showing again while the hide animation runs keeps the dialog up.
    if (hideTween_ && PopupTween::isTweening(hideTween_)) {
        PopupTween::cancel(hideTween_);
        hideTween_ = 0;
        // The object is still active during the hide animation, so activating it below is no
        // change that would start the scale-in; it is restarted here.
        if (gameObject()->activeSelf() && isStack) DoAppear();
    }
    gameObject()->SetActive(true);
}

void BaseDialog::Hide() {
    if (!gameObject()->activeSelf()) return;
    if (!isAnim || !mainPanel) {
        gameObject()->SetActive(false);
        return;
    }
    if (hideTween_ && PopupTween::isTweening(hideTween_)) return;  // already on its way out
    if (appearTween_) PopupTween::cancel(appearTween_);
    appearTween_ = 0;
    Ref<BaseDialog> self(this);
    hideTween_ = PopupTween::scale(mainPanel->gameObject(), Vec3(0, 0, 0), kHideTime)
                     .setEase(LeanTweenType::easeOutQuad)
                     .setIgnoreTimeScale(true)
                     .setOnComplete([self] {
                         if (!self) return;
                         // Cleared before deactivation, because that leads to OnDisable and a
                         // close action that may show this dialog again.
                         self->hideTween_ = 0;
                         self->gameObject()->SetActive(false);
                     })
                     .uniqueId();
}

void BaseDialog::OnDisable() {
    if (!isStack || !actionCloseBase) return;
    // Moved out and cleared before the call, so the action runs once and may install a new one for
    // the next close.
    auto action = std::move(actionCloseBase);
    actionCloseBase = nullptr;
    action();
}

void BaseDialog::DestroyBox() {
    if (OnCloseBox) OnCloseBox();
    Destroy(gameObject());
}

}  // namespace BasePopUp
