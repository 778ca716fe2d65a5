// A sprite made when first read: nothing is drawn before then, any read makes it once, and what
// it shows is the sprite it was made from, on screen as well.
#include <functional>

#include "engine/render/deferred_shape.h"
#include "engine/render/sprite_renderer.h"
#include "render_fixture.h"

using namespace engine;
using render_test::RenderFixture;

namespace {
using DeferredSprite = RenderFixture;

// The cut is off centre and its fields differ so that a mixed-up one shows: at 50 pixels per unit
// the 4-pixel width gives size 0.08, the pivot puts the left bound at -0.25 * 4 / 50 = -0.02, and
// the cut starts at u = 2 / 8 = 0.25.
SpritePtr Made() {
    auto tex = std::make_shared<Texture2D>(8, 4);
    tex->SetPixels(std::vector<Color>(32, Color::Red()));
    tex->Apply();
    return Sprite::Create(tex, Rect{2, 1, 4, 2}, {0.25f, 0.75f}, 50, SpriteBorder{1, 0, 1, 0});
}
}  // namespace

TEST_F(DeferredSprite, AnyReadMakesItOnceAndShowsWhatItWasMadeFrom) {
    const SpritePtr made = Made();
    // One entry per getter, each run on its own fresh deferred sprite, so a getter that forgets to
    // make the sprite cannot hide behind one read earlier.
    const std::vector<std::pair<const char*, std::function<void(const Sprite&)>>> reads = {
        {"texture", [&](const Sprite& s) { EXPECT_EQ(s.texture(), made->texture()); }},
        {"rect", [&](const Sprite& s) { EXPECT_EQ(s.rect().width, 4); }},
        {"pivot", [&](const Sprite& s) { EXPECT_EQ(s.pivot().y, 0.75f); }},
        {"pixelsPerUnit", [&](const Sprite& s) { EXPECT_EQ(s.pixelsPerUnit(), 50); }},
        {"border", [&](const Sprite& s) { EXPECT_EQ(s.border().left, 1); }},
        {"size", [&](const Sprite& s) { EXPECT_EQ(s.size().x, 4.0f / 50); }},
        {"localBounds", [&](const Sprite& s) { EXPECT_EQ(s.localBounds().x, -0.25f * 4 / 50); }},
        {"uv", [&](const Sprite& s) { EXPECT_EQ(s.uv().x, 2.0f / 8); }},
    };
    for (const auto& [name, read] : reads) {
        SCOPED_TRACE(name);
        int makes = 0;
        // The factory holds makes and made by reference, so both have to outlive s.
        SpritePtr s = Sprite::Deferred([&] {
            ++makes;
            return made;
        });
        EXPECT_FALSE(s->made());
        EXPECT_EQ(makes, 0);
        read(*s);
        // The second read must find the sprite already made; a factory run per read would leave
        // makes at 2.
        read(*s);
        EXPECT_TRUE(s->made());
        EXPECT_EQ(makes, 1);
        EXPECT_EQ(s->rect().x, made->rect().x);
        EXPECT_EQ(s->border().right, made->border().right);
    }
}

TEST_F(DeferredSprite, AShapeDrawnLateIsThePictureDrawnEarlyAndNothingIsDrawnBeforeItShows) {
    ShapePaint paint;
    paint.kind = ShapeKind::RoundedRectangle;
    paint.width = 120;
    paint.height = 80;
    paint.fill = Color::Hex("#3A86FF");
    paint.outline = Color::White();
    paint.outlineWidth = 6;
    SpritePtr late = DeferredShape(paint);
    auto* g = GameObject::Create("Late");
    auto* r = g->AddComponent<SpriteRenderer>();
    // Handing the sprite over must not read it: if SetSprite asked for its size or texture, made()
    // would already be true at the first check.
    r->SetSprite(late);
    g->SetActive(false);
    Capture();
    EXPECT_FALSE(late->made()) << "nothing shows it yet";
    g->SetActive(true);
    const Image shown = Capture();
    EXPECT_TRUE(late->made());
    const SpritePtr early = Sprites::Shape(paint);
    EXPECT_EQ(late->texture(), early->texture());  // one texture for one shape
    EXPECT_EQ(late->border().left, early->border().left);
    EXPECT_EQ(late->pixelsPerUnit(), early->pixelsPerUnit());
    EXPECT_EQ(late->pivot().x, early->pivot().x);
    // On screen the same as the shape itself.
    r->SetSprite(early);
    // Renderer and object stay the same, so only the sprite could change the pixels.
    EXPECT_EQ(Capture().rgba, shown.rgba);
}
