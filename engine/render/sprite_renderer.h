#pragma once
// Draws a sprite at its transform: tint, flips, simple or sliced (9-slice) drawing, and whether
// sprite masks show it inside or outside.
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

enum class SpriteDrawMode { Simple, Sliced, Tiled };
enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

class SpriteRenderer : public Renderer {
  public:
    // size is in world units and used when sliced or tiled.
    SpritePtr sprite() const { return sprite_; }
    void SetSprite(SpritePtr v) { sprite_ = v; }
    Color color() const { return color_; }
    void SetColor(Color v) { color_ = v; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool v) { flipX_ = v; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool v) { flipY_ = v; }
    SpriteDrawMode drawMode() const { return drawMode_; }
    void SetDrawMode(SpriteDrawMode v) { drawMode_ = v; }
    Vec2 size() const { return size_; }
    void SetSize(Vec2 v) { size_ = v; }
    SpriteMaskInteraction maskInteraction() const { return maskInteraction_; }
    void SetMaskInteraction(SpriteMaskInteraction v) { maskInteraction_ = v; }

    Bounds bounds() const override;
    // The drawn rectangle in local units (around the pivot).
    Rect localRect() const;
    bool MayShow(const RenderContext& ctx) const override;
    void Draw(RenderContext& ctx) override;

  private:
    SpritePtr sprite_ = nullptr;
    Color color_ = Color::White();
    bool flipX_ = false;
    bool flipY_ = false;
    SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
    Vec2 size_ = {1, 1};
    SpriteMaskInteraction maskInteraction_ = SpriteMaskInteraction::None;
};

// Shared by sprite drawing: a 9-slice or plain quad of a sprite over a local rectangle.
// borderScale turns the sprite's border (texture pixels) into local units (0: 1 / pixels per unit).
void DrawSpriteRect(RenderContext& ctx, const Transform* t, const Sprite& sprite, Rect local,
                    bool sliced, bool flipX, bool flipY, Color color, float borderScale = 0);

}  // namespace engine
