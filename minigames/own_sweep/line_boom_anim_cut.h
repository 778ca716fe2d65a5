#pragma once
// One wire of the bomb: swaps the whole wire, its pointer bar and its safe mark for the two cut
// ends, then reports that the cut has played.
#include <functional>

#include "engine/render/sprite_renderer.h"
#include "engine/tween/ease.h"

class LineBoomAnimCut : public engine::Component {
  public:
    engine::Ref<engine::SpriteRenderer> spriteRendererLeft, spriteRendererRight;
    engine::Ref<engine::SpriteRenderer> safeArea, poinBar, barOrigin;

    void CutLineAction(std::function<void()> callBack);
};

// The bomb's blast: grows to two and a half times its size, then calls back.
class BoomBumzz : public engine::Component {
  public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;  // not read
    float duringScale = 0.5f;
    engine::Ease easeScale = engine::Ease::OutQuad;  // not read

    void ExplosionBoom(std::function<void()> CallBack);
};
