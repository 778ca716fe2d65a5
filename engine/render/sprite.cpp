/*
 * Builds sprites either at once from a texture or lazily from a stored callback, and derives their
 * bounds and UVs. Readers reach the fields through Made(), which runs a pending callback first, so
 * the fields are mutable and even a const read can fill them in.
 */
#include "engine/render/sprite.h"

#include "engine/core/log.h"

namespace engine {

SpritePtr Sprite::Create(Texture2DPtr texture, Rect rect, Vec2 pivot, float ppu,
                         SpriteBorder border) {
    if (!texture) {
        Log::Error("Sprite::Create: no texture");
        return nullptr;
    }
    auto s = std::make_shared<Sprite>();
    s->texture_ = std::move(texture);
    s->rect_ = rect;
    s->pivot_ = pivot;
    // Zero or a negative value falls back to 100, because size() divides by it.
    s->ppu_ = ppu > 0 ? ppu : 100.0f;
    s->border_ = border;
    return s;
}

SpritePtr Sprite::Create(Texture2DPtr texture, float ppu) {
    if (!texture) return Create(nullptr, Rect{});
    Rect r{0, 0, float(texture->width()), float(texture->height())};
    return Create(std::move(texture), r, {0.5f, 0.5f}, ppu);
}

SpritePtr Sprite::Deferred(std::function<SpritePtr()> make) {
    if (!make) {
        Log::Error("Sprite::Deferred: nothing to make it");
        return nullptr;
    }
    auto s = std::make_shared<Sprite>();
    s->make_ = std::move(make);
    return s;
}

void Sprite::Make() const {
    // The callback is taken out before it runs, so it runs at most once: after a null result the
    // sprite stays without a texture and is not tried again.
    auto make = std::move(make_);
    make_ = nullptr;
    SpritePtr made = make();
    if (!made) {
        Log::Error("Sprite: a deferred sprite was made empty");
        return;
    }
    // Made() here also resolves a result that is itself still deferred.
    const Sprite& m = made->Made();
    texture_ = m.texture_;
    rect_ = m.rect_;
    pivot_ = m.pivot_;
    ppu_ = m.ppu_;
    border_ = m.border_;
    madeFrom_ = std::move(made);
}

Rect Sprite::localBounds() const {
    Vec2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Rect Sprite::uv() const {
    const Texture2DPtr& tex = texture();
    if (!tex) return {0, 0, 1, 1};
    float w = float(tex->width()), h = float(tex->height());
    return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

}  // namespace engine
