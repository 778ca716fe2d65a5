/*
 * Lays out world text at a fixed size per em and scales the result to world units. LayoutText
 * supplies both the lines and the block size; localRect places that block around the transform,
 * and Draw passes lines and scaled axes to DrawTextLayout.
 */
#include "engine/render/text_mesh.h"

#include "engine/core/transform.h"
#include "engine/render/text_draw.h"

namespace engine {
namespace {
constexpr float kLayoutSize = 100;  // layout units per em
}

TextLayout TextMesh::LayoutText(Vec2& block) const {
    TextSettings st = settings_;
    st.fontSize = kLayoutSize;
    st.bestFit = false;
    st.verticalOverflow = VerticalWrapMode::Overflow;
    float em = Em();
    // With an em of 0.5 world units k is 200, so a box 3 wide wraps at 600 layout units.
    float k = em > 0 ? kLayoutSize / em : 0;  // layout units per world unit
    int row = 0;
    // Row 0 keeps only the horizontal alignment; the vertical placement comes from anchor_ in
    // localRect.
    st.alignment = TextAnchor(row * 3 + int(alignment_));
    if (box_.x > 0) {
        st.horizontalOverflow = HorizontalWrapMode::Wrap;
        Vec2 pref = TextLayouter::Preferred(text_, st, box_.x * k);
        // Text taller than the box grows the block instead of being cut.
        block = {box_.x * k, std::max(pref.y, box_.y * k)};
    } else {
        st.horizontalOverflow = HorizontalWrapMode::Overflow;
        block = TextLayouter::Preferred(text_, st);
    }
    return TextLayouter::Layout(text_, st, block);
}

Rect TextMesh::localRect() const {
    Vec2 block;
    LayoutText(block);
    float em = Em();
    Vec2 size = block * (em / kLayoutSize);
    int a = int(anchor_);
    // Anchor value 0 gives fx 0 and fy 1, so the block hangs right of and below the transform;
    // value 4 centres it.
    float fx = float(a % 3) * 0.5f, fy = 1.0f - float(a / 3) * 0.5f;
    return {-fx * size.x, -fy * size.y, size.x, size.y};
}

Bounds TextMesh::bounds() const {
    return LocalRectBounds(transform(), localRect());
}

void TextMesh::Draw(RenderContext& ctx) {
    if (text_.empty() || Em() <= 0) return;
    Vec2 block;
    TextLayout layout = LayoutText(block);
    Rect r = localRect();
    float s = Em() / kLayoutSize;  // world units per layout unit
    Transform* t = transform();
    Vec3 o = t->TransformPoint({r.x, r.y, 0});
    Vec3 ex = (t->TransformPoint({1, 0, 0}) - t->TransformPoint({0, 0, 0})) * s;
    Vec3 ey = (t->TransformPoint({0, 1, 0}) - t->TransformPoint({0, 0, 0})) * s;
    TextSettings st = settings_;
    Color c = color_ * materialColor();
    // The origin already includes r.x and r.y, so the rectangle passed on starts at zero, in
    // layout units.
    DrawTextLayout(ctx, o, ex, ey, layout, st, {0, 0, block.x, block.y}, c);
}

}  // namespace engine
