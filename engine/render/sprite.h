#pragma once
// A sprite: a rectangle of a texture with a pivot, a size in world units and, for sliced drawing,
// a border that keeps its size while the middle stretches.
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;  // texture pixels
    bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

class Sprite {
  public:
    // rect in texture pixels (bottom-left origin); pivot normalised within the rect.
    static std::shared_ptr<Sprite> Create(Texture2DPtr texture, Rect rect,
                                          Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f,
                                          SpriteBorder border = {});
    // The whole texture, centred.
    static std::shared_ptr<Sprite> Create(Texture2DPtr texture, float pixelsPerUnit = 100.0f);

    const Texture2DPtr& texture() const { return texture_; }
    Rect rect() const { return rect_; }
    Vec2 pivot() const { return pivot_; }  // normalised
    float pixelsPerUnit() const { return ppu_; }
    SpriteBorder border() const { return border_; }
    // Size in world units, and the local bounds (min corner, size) around the pivot.
    Vec2 size() const { return {rect_.width / ppu_, rect_.height / ppu_}; }
    Rect localBounds() const;
    // UV rectangle of the sprite in its texture.
    Rect uv() const;

    std::string name;

  private:
    Texture2DPtr texture_;
    Rect rect_;
    Vec2 pivot_;
    float ppu_ = 100;
    SpriteBorder border_;
};
using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
