// Shapes keep identical rows once and are shared only while held: neither may change a pixel
// that is drawn or read back.
#include <gtest/gtest.h>

#include "engine/render/raster.h"
#include "engine/render/shapes.h"
#include "support/harness.h"

using namespace engine;

namespace {

// The radius is set for every kind, and with the default arguments there is no outline.
ShapePaint Paint(ShapeKind kind, int w, int h, Color outline = Color::Clear(), float ow = 0) {
    ShapePaint s;
    s.kind = kind;
    s.width = w;
    s.height = h;
    s.fill = {0.9f, 0.6f, 0.2f, 1};
    s.outline = outline;
    s.outlineWidth = ow;
    s.cornerRadius = 0.1f;
    return s;
}

// The texture drawn stretched and turned over a surface, as sprites and sliced images draw it.
Surface Drawn(const Texture2D& tex) {
    // The corners are uneven and at fractional positions, so texture rows are crossed at a slant,
    // and one vertex has alpha 0.7 so that blending over the background is covered too. A wrong
    // row lookup would then show up as different pixels.
    Surface s(230, 170);
    s.Clear({0.1f, 0.1f, 0.3f, 1});
    RasterVertex v[4] = {{{12.3f, 4.1f}, {0, 0}, Color::White()},
                         {{200.7f, 30.2f}, {1, 0}, Color::White()},
                         {{181.2f, 160.4f}, {1, 1}, Color::White()},
                         {{3.6f, 139.9f}, {0, 1}, {1, 1, 1, 0.7f}}};
    Raster::Quad(s, v, &tex);
    return s;
}

class Shapes : public testing_support::EngineTest {};

TEST_F(Shapes, SharedRowsReadAndDrawAsEveryRowStoredWould) {
    ShapePaint labelled = Paint(ShapeKind::Rectangle, 300, 120);
    labelled.label = "Play";
    const struct {
        const char* what;
        ShapePaint paint;
        // When true, fewer than half of the rows' pixels may be stored. When false no saving is
        // demanded, but the pixels are still compared.
        bool shares;
    } cases[] = {
        {"rounded panel", Paint(ShapeKind::RoundedRectangle, 520, 780), true},
        {"outlined rounded button", Paint(ShapeKind::RoundedRectangle, 400, 140, Color::White(), 6),
         true},
        {"outlined rectangle", Paint(ShapeKind::Rectangle, 90, 300, Color::Black(), 4), true},
        {"labelled rectangle", labelled, true},
        {"capsule", Paint(ShapeKind::Capsule, 300, 80), false},
        {"circle", Paint(ShapeKind::Circle, 120, 120, Color::Black(), 3), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SpritePtr sprite = Sprites::Shape(c.paint);
        const Texture2D& shared = *sprite->texture();
        // Going through a full image undoes the sharing and gives a reference texture. The assert
        // below confirms that it stores width * height pixels, without which the comparison would
        // prove nothing.
        const Texture2D whole(shared.ToImage());  // every row stored
        ASSERT_EQ(whole.storedPixelCount(), size_t(shared.width()) * shared.height());
        if (c.shares) {
            EXPECT_LT(shared.storedPixelCount(), whole.storedPixelCount() / 2);
        }
        for (int y = 0; y < shared.height(); ++y)
            for (int x = 0; x < shared.width(); ++x)
                ASSERT_EQ(PackColor(shared.GetPixel(x, y)), PackColor(whole.GetPixel(x, y)))
                    << x << "," << y;
        // Compared exactly, with no tolerance: sharing rows may not alter even the rounding of a
        // drawn pixel.
        EXPECT_EQ(Drawn(shared).pixels(), Drawn(whole).pixels());
    }
}

TEST_F(Shapes, WritingOneOfSharedRowsLeavesItsTwinsAlone) {
    SpritePtr sprite = Sprites::Shape(Paint(ShapeKind::RoundedRectangle, 200, 300));
    // A copy of the texture, not a reference, so the write below must stay out of the sprite's own
    // texture.
    Texture2D tex = *sprite->texture();
    // Makes sure rows really are shared here; otherwise the write would have no twins to disturb
    // and the test would pass for nothing.
    ASSERT_LT(tex.storedPixelCount(), size_t(200 * 300));
    // Rows 149 to 151 lie in the middle of a 300-pixel height, far from the rounded corners, so
    // they are identical. One colour therefore serves for both neighbours and for the untouched
    // row 150 of the original.
    const Color before = tex.GetPixel(100, 151);
    tex.SetPixel(100, 150, Color::Red());
    EXPECT_EQ(PackColor(tex.GetPixel(100, 150)), PackColor(Color::Red()));
    EXPECT_EQ(PackColor(tex.GetPixel(100, 151)), PackColor(before));
    EXPECT_EQ(PackColor(tex.GetPixel(100, 149)), PackColor(before));
    // The shape handed out elsewhere is untouched.
    EXPECT_EQ(PackColor(sprite->texture()->GetPixel(100, 150)), PackColor(before));
}

TEST_F(Shapes, AShapeIsSharedWhileHeldAndDrawnAgainTheSameOnceLetGo) {
    const ShapePaint paint = Paint(ShapeKind::RoundedRectangle, 330, 250, Color::Black(), 5);
    // Counted relative to the start, so shapes held elsewhere do not matter.
    const size_t cachedBefore = Sprites::CachedShapes();
    SpritePtr first = Sprites::Shape(paint);
    EXPECT_EQ(Sprites::Shape(paint), first) << "one texture while held";
    EXPECT_EQ(Sprites::CachedShapes(), cachedBefore + 1);
    // The pixels are copied out, so they outlive the texture and can be compared with the redrawn
    // one.
    const Image picture = first->texture()->ToImage();
    // A weak pointer watches the texture without holding it. With a shared pointer here the shape
    // could not go away on reset().
    std::weak_ptr<Texture2D> gone = first->texture();
    first.reset();
    EXPECT_TRUE(gone.expired()) << "nothing keeps a shape nobody holds";
    EXPECT_EQ(Sprites::CachedShapes(), cachedBefore);
    SpritePtr again = Sprites::Shape(paint);
    EXPECT_EQ(again->texture()->ToImage().rgba, picture.rgba);
}

}  // namespace
