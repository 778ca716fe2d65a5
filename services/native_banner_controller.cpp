/*
 * Switches the native banner object on or off, doing nothing when the reference is empty.
 */
#include "services/native_banner_controller.h"

void NativeBannerController::ShowNativeBanner() {
    if (engine::GameObject* g = _nativeBanner.get()) g->SetActive(true);
}

void NativeBannerController::HideNativeBanner() {
    if (engine::GameObject* g = _nativeBanner.get()) g->SetActive(false);
}
