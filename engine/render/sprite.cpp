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
    s->ppu_ = ppu > 0 ? ppu : 100.0f;
    s->border_ = border;
    return s;
}

SpritePtr Sprite::Create(Texture2DPtr texture, float ppu) {
    if (!texture) return Create(nullptr, Rect{});
    Rect r{0, 0, float(texture->width()), float(texture->height())};
    return Create(std::move(texture), r, {0.5f, 0.5f}, ppu);
}

Rect Sprite::localBounds() const {
    Vec2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Rect Sprite::uv() const {
    if (!texture_) return {0, 0, 1, 1};
    float w = float(texture_->width()), h = float(texture_->height());
    return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

}  // namespace engine
