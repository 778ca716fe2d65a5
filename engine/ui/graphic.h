#pragma once
// Base of drawn interface elements: colour, hit-test flag, its canvas and rectangle. The interface
// service draws graphics in hierarchy order (later siblings on top) and hit-tests them in reverse.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/color_target.h"
#include "engine/render/render_context.h"

namespace engine {
class Canvas;
class Camera;
class RectTransform;
}  // namespace engine

namespace engine::ui {

class Graphic : public Component, public ColorTarget {
  public:
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    Color targetColor() const override { return color_; }
    void SetTargetColor(Color c) override { SetColor(c); }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

    RectTransform* rectTransform() const;
    Canvas* canvas() const;
    // Position in its canvas's drawing order in the last layout pass (-1: not drawn).
    int depth() const { return depth_; }

    // Immediate stand-ins for the animated cross-fades (they multiply the colour).
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    void CrossFadeColor(Color c, float duration, bool ignoreTimeScale, bool useAlpha);
    float fadeAlpha() const { return fadeColor_.a; }

    // Sizes the layout asks of the element (0 when it has no opinion).
    virtual float preferredWidth() const { return 0; }
    virtual float preferredHeight() const { return 0; }
    // Whether a screen point hits the element (its rectangle, by default).
    virtual bool Raycast(Vec2 screen, const Camera* eventCamera) const;
    // Draws with an extra alpha (canvas groups).
    virtual void DrawGraphic(RenderContext& ctx, float alpha);

    void Awake() override;

    // Internal: set by the layout pass.
    void SetDepth(int d) { depth_ = d; }

  protected:
    // The drawing colour: colour x cross-fade x alpha.
    Color DrawColor(float alpha) const;
    // A solid or textured quad over a local rectangle.
    void DrawRect(RenderContext& ctx, Rect local, const Texture2D* tex, Rect uv, Color c) const;

  private:
    Color color_ = Color::White();
    Color fadeColor_ = Color::White();
    bool raycastTarget_ = true;
    int depth_ = -1;
};

}  // namespace engine::ui
