/*
 * Activates one of three cards at Start, depending on how the gap between two objects compares
 * with the heights of two images.
 */
#include "services/check_show_native_ui.h"

#include <cmath>

using namespace engine;

bool CheckShowNativeUI::IsEnough(float height) const {
    if (!native1 || !Botton || !canvas) return false;
    // Both points are taken into the canvas's local space, so that the gap does not depend on the
    // canvas's scale.
    Transform* space = canvas->transform();
    const float top = space->InverseTransformPoint(native1->transform()->position()).y;
    const float bottom = space->InverseTransformPoint(Botton->transform()->position()).y;
    // An image 300 units high needs a gap of at least 600.
    return std::abs(top - bottom) >= 2 * height;
}

void CheckShowNativeUI::Start() {
    auto only = [this](const Ref<GameObject>& shown) {
        // Compares the addresses of the member Refs, so the argument must be one of these three
        // members and not a copy.
        for (const Ref<GameObject>* g : {&native1, &native2, &nativeNomal})
            if (GameObject* o = g->get()) o->SetActive(g == &shown);
    };
    if (imageBig && IsEnough(imageBig->rect().height))
        only(native2);
    else if (imageNomal && IsEnough(imageNomal->rect().height))
        only(nativeNomal);
    else
        only(native1);
}
