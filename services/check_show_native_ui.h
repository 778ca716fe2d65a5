#pragma once
// Picks the native card that fits the free space of a screen: the big one, the normal one, or
// else the small one. The space is measured from the top card's place down to `Botton`.
#include "engine/engine.h"
#include "engine/ui/rect_transform.h"

class CheckShowNativeUI : public engine::Component {
  public:
    engine::Ref<engine::GameObject> native1, native2, nativeNomal;
    engine::Ref<engine::GameObject> Botton;
    engine::Ref<engine::RectTransform> imageBig, imageNomal;
    engine::Ref<engine::RectTransform> canvas;

    void Start() override;

  private:
    bool IsEnough(float height) const;
};
