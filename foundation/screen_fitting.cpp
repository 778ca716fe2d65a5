#include "foundation/screen_fitting.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/device/screen.h"

using namespace engine;

float CameraSizeAdjuster::SizeFor(float aspect) const {
    // The reference is in design pixels: measured in world units it leaves the camera inside
    // its range on the screens it was made for, instead of pinned at maxSize on every one.
    float size = referenceWidth / kPixelsPerUnit / (aspect * 2);
    return std::clamp(size, minSize, maxSize);
}

void CameraSizeAdjuster::Start() {
    mainCamera = Camera::main();
    if (!mainCamera) {
        Log::Warning(kNoCamera);
        return;
    }
    float aspect = float(Screen::Width()) / float(Screen::Height());
    mainCamera->SetOrthographicSize(SizeFor(aspect));
}

void SizeFitter::Start() {
    if (!_viewport || !_rectTransform || !_gridLayout) return;
    Rect view = _viewport->rect();
    float w = view.width / kColumns, h = view.height / kRows;
    _rectTransform->SetSizeDelta({view.width, view.height});
    if (w > h) {
        float side = h - _space.y;
        _gridLayout->SetCellSize({side, side});
        _gridLayout->SetSpacing({w - h, _space.y});
    } else {
        float side = w - _space.x;
        _gridLayout->SetCellSize({side, side});
        _gridLayout->SetSpacing({_space.x, h - w});
    }
}
