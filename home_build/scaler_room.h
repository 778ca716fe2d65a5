#pragma once
// Room fitting: a room's background covers the camera view, and the room list's tiles grow as
// they near the list's centre.
#include <vector>

#include "engine/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

class ScalerRoom : public engine::Component {
  public:
    static constexpr const char* kSizeLog = "bgSizeX: ";
    float bgSizeX = 0, bgSizeY = 0;  // the sprite's world size at scale 1

    void SetScalerWithScreen();
    void Awake() override;
    void Start() override;
};

class ScrollSnapScaler : public engine::Component {
  public:
    engine::Ref<engine::ui::ScrollRect> scrollRect;
    std::vector<engine::Ref<engine::RectTransform>> items;
    float minScale = 1;
    float maxScale = 2;
    // Canvas units from the centre at which a tile is down to minScale: one page.
    float screenFactor = 0;

    void Start() override;
    void Update() override;
};
