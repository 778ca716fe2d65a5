#pragma once
// Main-domain tweens of the drawing and interface types: alpha and colour of sprites, world text,
// interface graphics and canvas groups, an image's fill amount, and a rect transform's anchored
// position and size. The tween's target is the component itself.
#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine {
class SpriteRenderer;
class TextMesh;
class CanvasGroup;
class RectTransform;
namespace ui {
class Graphic;
class Image;
}  // namespace ui

Tween DOFade(SpriteRenderer* r, float alpha, float duration);
Tween DOColor(SpriteRenderer* r, Color c, float duration);
Tween DOFade(TextMesh* t, float alpha, float duration);
Tween DOColor(TextMesh* t, Color c, float duration);
Tween DOFade(ui::Graphic* g, float alpha, float duration);
Tween DOColor(ui::Graphic* g, Color c, float duration);
Tween DOFade(CanvasGroup* g, float alpha, float duration);
Tween DOFillAmount(ui::Image* i, float amount, float duration);
Tween DOAnchorPos(RectTransform* r, Vec2 end, float duration);
Tween DOAnchorPosX(RectTransform* r, float x, float duration);
Tween DOAnchorPosY(RectTransform* r, float y, float duration);
Tween DOSizeDelta(RectTransform* r, Vec2 end, float duration);

}  // namespace engine
