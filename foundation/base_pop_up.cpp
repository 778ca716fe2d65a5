/*
 * Scales a popup up from zero on start and back to zero on close, then runs the close callback.
 * Whether an exit button is set decides the close type.
 */
#include "foundation/base_pop_up.h"

using namespace engine;

namespace CorvaBase::Base::Controller {

void BasePopUp::Start() {
    if (BtnExit) {
        typeClosePopUp = TypeClosePopUp::ClickButtonToClose;
        BtnExit->OnClick([this](UI::ButtonController*) { ClosePopUp(); });
    } else {
        typeClosePopUp = TypeClosePopUp::ClickUpToClose;
    }
    OnActive();
}

void BasePopUp::OnActive() {
    transform()->SetLocalScale({0, 0, 0});
    Ref<BasePopUp> self(this);
    // The current close type takes effect only when the scale-in completes.
    ScaleTo({1, 1, 1}, [self] {
        if (self) self->currentTypeClosePopUp = self->typeClosePopUp;
    });
}

void BasePopUp::ClosePopUp() {
    Ref<BasePopUp> self(this);
    ScaleToClose({0, 0, 0}, [self] {
        if (self && self->_callbackClosePopUp) self->_callbackClosePopUp();
    });
}

}  // namespace CorvaBase::Base::Controller
