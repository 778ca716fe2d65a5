#pragma once
// A sprite: a rectangle of a texture with a pivot, a size in world units and, for sliced drawing,
// a border that keeps its size while the middle stretches.
#include <functional>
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
    // A sprite made by `make` the first time anything of it is read, so that a picture nobody
    // shows costs nothing. Read on the main thread only (drawing is queued there).
    static std::shared_ptr<Sprite> Deferred(std::function<std::shared_ptr<Sprite>()> make);

    const Texture2DPtr& texture() const { return Made().texture_; }
    Rect rect() const { return Made().rect_; }
    Vec2 pivot() const { return Made().pivot_; }  // normalised
    float pixelsPerUnit() const { return Made().ppu_; }
    SpriteBorder border() const { return Made().border_; }
    bool made() const { return !make_; }
    // Size in world units, and the local bounds (min corner, size) around the pivot.
    Vec2 size() const {
        const Sprite& m = Made();
        return {m.rect_.width / m.ppu_, m.rect_.height / m.ppu_};
    }
    Rect localBounds() const;
    // UV rectangle of the sprite in its texture.
    Rect uv() const;

    std::string name;  // a deferred sprite keeps its own

  private:
    const Sprite& Made() const {
        if (make_) Make();
        return *this;
    }
    void Make() const;

    mutable Texture2DPtr texture_;
    mutable Rect rect_;
    mutable Vec2 pivot_;
    mutable float ppu_ = 100;
    mutable SpriteBorder border_;
    mutable std::function<std::shared_ptr<Sprite>()> make_;
    // What it was made from, held: a cache that shares what is held (shapes) keeps sharing it.
    mutable std::shared_ptr<const Sprite> madeFrom_;
};
using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
