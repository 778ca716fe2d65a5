#pragma once
// Fitting to the screen: an orthographic camera sized for the screen's shape, and a grid of six
// columns and three rows of square cells filling a viewport.
#include "engine/render/camera.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"

class CameraSizeAdjuster : public engine::Component {
  public:
    float referenceWidth = 1920;  // design pixels across
    float referenceHeight = 1080;
    float minSize = 5, maxSize = 10;
    engine::Ref<engine::Camera> mainCamera;

    static constexpr const char* kNoCamera = "Không tìm thấy camera chính trong scene.";
    // Design pixels per world unit, as sprites are imported.
    static constexpr float kPixelsPerUnit = 100;

    void Start() override;
    // The orthographic size that shows referenceWidth design pixels across a screen of `aspect`
    // (width / height), within minSize..maxSize.
    float SizeFor(float aspect) const;
};

class SizeFitter : public engine::Component {
  public:
    engine::Ref<engine::RectTransform> _viewport;
    engine::Vec2 _space;
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::ui::GridLayoutGroup> _gridLayout;

    static constexpr int kColumns = 6, kRows = 3;

    void Start() override;
};
