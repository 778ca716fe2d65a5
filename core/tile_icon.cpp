/*
 * Composes tile pictures from simple shapes. Shape, Hex and Labelled describe layers, each
 * building on the one before, and draw nothing themselves. Draw takes a background and a list of
 * layers and returns a deferred sprite; when that is painted, Lay blends the card first and then
 * each layer in list order, so later ones cover earlier ones. The card's alpha also clips the
 * layers to its rounded outline.
 */
#include "core/tile_icon.h"

#include <algorithm>
#include <cmath>

namespace tile_icon {
using namespace engine;

Layer Shape(ShapeKind kind, Vec2 centre, Vec2 size, Color fill, float rotation, Color outline,
            float outlineWidth) {
    Layer l;
    l.shape.kind = kind;
    // Rounded to whole pixels but at least 1, so a size of 0.4 still gives a texture that can be
    // drawn.
    l.shape.width = std::max(1, int(std::lround(size.x)));
    l.shape.height = std::max(1, int(std::lround(size.y)));
    l.shape.fill = fill;
    l.shape.outline = outline;
    l.shape.outlineWidth = outlineWidth;
    l.centre = centre;
    l.rotation = rotation;
    return l;
}

Layer Hex(ShapeKind kind, Vec2 centre, Vec2 size, const char* fill, float rotation,
          const char* outline, float outlineWidth) {
    // A null outline means none: its width is forced to 0 whatever the caller passed.
    return Shape(kind, centre, size, Color::Hex(fill), rotation,
                 outline ? Color::Hex(outline) : Color::Clear(), outline ? outlineWidth : 0);
}

Layer Labelled(ShapeKind kind, Vec2 centre, Vec2 size, const char* fill, const std::string& label,
               const char* labelColor, float labelSize) {
    Layer l = Hex(kind, centre, size, fill);
    l.shape.label = label;
    l.shape.labelColor = Color::Hex(labelColor);
    l.shape.labelSize = labelSize;
    return l;
}

namespace {
// Source-over blend of one layer into the picture, each picture pixel mapped back into the
// layer's own (unrotated) texture; nothing shows outside the card (`clip`'s alpha).
void Lay(Texture2D& out, const Layer& l, const Texture2D* clip) {
    // Held for the whole function, because tex refers into it.
    SpritePtr sprite = Sprites::Shape(l.shape);
    const Texture2D& tex = *sprite->texture();
    const float w = float(tex.width()), h = float(tex.height());
    const float rad = l.rotation * 3.14159265f / 180.0f, c = std::cos(rad), s = std::sin(rad);
    // Half the diagonal plus a pixel covers the layer at any angle. A 100 by 100 layer reaches
    // about 71.7, so at x = 200 columns 128 to 271 are visited.
    const float reach = std::sqrt(w * w + h * h) / 2 + 1;
    const int x0 = std::max(0, int(l.centre.x - reach)),
              x1 = std::min(out.width(), int(l.centre.x + reach) + 1);
    const int y0 = std::max(0, int(l.centre.y - reach)),
              y1 = std::min(out.height(), int(l.centre.y + reach) + 1);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float dx = x + 0.5f - l.centre.x, dy = y + 0.5f - l.centre.y;
            // Turns the offset back by the layer's angle, then moves the origin from its centre to
            // its corner. In a 100 by 100 layer turned 90 degrees, dx = 0 and dy = 10 give u = 60,
            // v = 50.
            const float u = c * dx + s * dy + w / 2, v = -s * dx + c * dy + h / 2;
            // Tested before the lookup, so the casts to int below stay inside the texture.
            if (u < 0 || v < 0 || u >= w || v >= h) continue;
            Color src = tex.GetPixel(int(u), int(v));
            // The clip is read at picture coordinates, so it has to match the picture in size and
            // position.
            if (clip) src.a *= clip->GetPixel(x, y).a;
            if (src.a <= 0) continue;
            const Color dst = out.GetPixel(x, y);
            const float a = src.a + dst.a * (1 - src.a);
            auto mix = [&](float sc, float dc) {
                // Dividing by the joint alpha keeps colours from darkening over clear pixels.
                // Alpha 0.5 over 0.5 gives 0.75, with the new colour weighing two thirds and the
                // old one third.
                return a > 0 ? (sc * src.a + dc * dst.a * (1 - src.a)) / a : 0.0f;
            };
            out.SetPixel(x, y, Color(mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), a));
        }
    }
}
}  // namespace

SpritePtr Draw(Color background, const std::vector<Layer>& layers) {
    // Painted when a tile first shows it: a list of every mini-game costs nothing until opened.
    return Sprite::Deferred([background, layers] {
        auto tex = std::make_shared<Texture2D>(kWidth, kHeight);
        // Starts fully clear, so the corners outside the card stay transparent.
        tex->SetPixels(std::vector<Color>(size_t(kWidth) * kHeight, Color::Clear()));
        Layer card = Shape(ShapeKind::RoundedRectangle, {kWidth / 2.0f, kHeight / 2.0f},
                           {float(kWidth), float(kHeight)}, background, 0, Color(1, 1, 1, 0.9f), 6);
        card.shape.cornerRadius = 0.22f;
        const SpritePtr clip = Sprites::Shape(card.shape);  // held: it clips every layer
        Lay(*tex, card, nullptr);
        for (const Layer& l : layers)
            Lay(*tex, l, clip->texture().get());
        tex->filterMode = FilterMode::Bilinear;
        tex->Apply();
        return Sprite::Create(tex);
    });
}

}  // namespace tile_icon
