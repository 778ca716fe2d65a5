#pragma once
// An interface picture: a sprite (white when none) drawn simple, sliced or filled
// (horizontal, vertical, radial 90/180/360) with a fill amount.
#include "engine/core/layout_changes.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
// Fill origins by method: Horizontal Left 0 / Right 1; Vertical Bottom 0 / Top 1;
// Radial90 BottomLeft 0, TopLeft 1, TopRight 2, BottomRight 3; Radial180 Bottom 0, Left 1, Top 2,
// Right 3; Radial360 Bottom 0, Right 1, Top 2, Left 3.

class Image : public Graphic {
  public:
    SpritePtr sprite() const { return sprite_; }
    void SetSprite(SpritePtr s) { LayoutChanges::Set(sprite_, std::move(s)); }
    SpritePtr overrideSprite() const { return override_ ? override_ : sprite_; }
    void SetOverrideSprite(SpritePtr s) { LayoutChanges::Set(override_, std::move(s)); }
    ImageType type() const { return type_; }
    void SetType(ImageType t) { type_ = t; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float v) { fillAmount_ = Mathf::Clamp01(v); }
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool on) { fillClockwise_ = on; }
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int o) { fillOrigin_ = o; }
    bool fillCenter() const { return fillCenter_; }
    void SetFillCenter(bool on) { fillCenter_ = on; }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) { preserveAspect_ = on; }
    float pixelsPerUnitMultiplier() const { return ppuMultiplier_; }
    void SetPixelsPerUnitMultiplier(float v) {
        LayoutChanges::Set(ppuMultiplier_, v > 0 ? v : 1.0f);
    }
    float alphaHitTestMinimumThreshold() const { return alphaHit_; }
    void SetAlphaHitTestMinimumThreshold(float v) { alphaHit_ = v; }

    // Sizes the rectangle to the sprite's pixel size.
    void SetNativeSize();
    float preferredWidth() const override;
    float preferredHeight() const override;
    void DrawGraphic(RenderContext& ctx, float alpha) override;

    // The filled region as a triangle fan-free list (three points per triangle), local units.
    std::vector<Vec2> FilledTriangles(Rect r) const;

  private:
    float SpriteScale() const;  // canvas units per sprite pixel
    SpritePtr sprite_, override_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1;
    bool fillClockwise_ = true;
    int fillOrigin_ = 0;
    bool fillCenter_ = true;
    bool preserveAspect_ = false;
    float ppuMultiplier_ = 1;
    float alphaHit_ = 0;
};

}  // namespace engine::ui
