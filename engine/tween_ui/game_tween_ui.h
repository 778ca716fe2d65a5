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

Tween TweenFade(SpriteRenderer* r, float alpha, float duration);
Tween TweenColor(SpriteRenderer* r, Color c, float duration);
Tween TweenFade(TextMesh* t, float alpha, float duration);
Tween TweenColor(TextMesh* t, Color c, float duration);
Tween TweenFade(ui::Graphic* g, float alpha, float duration);
Tween TweenColor(ui::Graphic* g, Color c, float duration);
Tween TweenFade(CanvasGroup* g, float alpha, float duration);
Tween TweenFillAmount(ui::Image* i, float amount, float duration);
Tween TweenAnchorPos(RectTransform* r, Vec2 end, float duration);
Tween TweenAnchorPosX(RectTransform* r, float x, float duration);
Tween TweenAnchorPosY(RectTransform* r, float y, float duration);
Tween TweenSizeDelta(RectTransform* r, Vec2 end, float duration);

}  // namespace engine
