// Scenes drawn headless into a picture whose pixels are checked.
#include "engine/render/render_service.h"
#include "engine/render/sorting_layer.h"
#include "engine/render/sprite_mask.h"
#include "render_fixture.h"

using namespace engine;
using render_test::RenderFixture;

namespace {
using RenderScene = RenderFixture;

// One world unit is 192 logical pixels (size 5 over 1920); the screen centre is (540, 960).
Vec2 ScreenOf(Vec2 world) {
    // World y and screen y grow the same way, so nothing is flipped. World (1, 2) becomes (540 +
    // 192, 960 + 384) = (732, 1344), which At() scales by 0.25 to capture pixel (183, 336).
    return {540 + world.x * 192, 960 + world.y * 192};
}
}  // namespace

// The box is one unit square around (1, 2), so it spans x 0.5..1.5 and y 1.5..2.5. The probes sit
// 0.1 unit inside or outside an edge, about 19 logical or 5 captured pixels, far enough that
// rounding to a pixel cannot cross the edge.
TEST_F(RenderScene, RedBoxLandsWhereTheCameraPutsIt) {
    Box(Color::Red(), {1, 2, 0});
    eng().Step();
    Image img = Capture();
    // Asserted rather than expected because the pixel lookups below count on this size. The height
    // follows from the screen's shape: 270 * 1920 / 1080 = 480.
    ASSERT_EQ(img.width, 270);
    ASSERT_EQ(img.height, 480);
    EXPECT_TRUE(IsColor(At(img, ScreenOf({1, 2})), 255, 0, 0));
    EXPECT_TRUE(IsColor(At(img, ScreenOf({1.4f, 2.4f})), 255, 0, 0));
    // Just outside each edge: the black background.
    EXPECT_TRUE(IsColor(At(img, ScreenOf({1.6f, 2})), 0, 0, 0));
    EXPECT_TRUE(IsColor(At(img, ScreenOf({0.4f, 2})), 0, 0, 0));
    EXPECT_TRUE(IsColor(At(img, ScreenOf({1, 2.6f})), 0, 0, 0));
    EXPECT_TRUE(IsColor(At(img, ScreenOf({0, 0})), 0, 0, 0));
    // The same picture as PNG bytes decodes to the same pixels.
    auto png = Screenshot::CapturePng(270);
    auto back = Png::Decode(png);
    // Stops here on a failed decode, since the next line dereferences the optional.
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->rgba, img.rgba);
}

TEST_F(RenderScene, SortingLayerThenOrderThenDistanceDecideWhatIsOnTop) {
    // One row per tie-break. The camera looks from z = -10, so a box at z = -1 is 9 units away and
    // beats one at z = 0, while z = 2 is 12 units away and loses. In the last row red has order -5
    // against 10 and can win only through its layer.
    struct Case {
        const char* what;
        int redOrder, blueOrder;
        float redZ, blueZ;
        bool redLayerFront;
        bool redWins;
    } cases[] = {
        {"higher order wins", 1, 0, 0, 0, false, true},
        {"lower order loses", 0, 1, 0, 0, false, false},
        {"same order: nearer wins", 0, 0, -1, 0, false, true},
        {"same order: farther loses", 0, 0, 2, 0, false, false},
        {"a later layer beats any order", -5, 10, 0, 0, true, true},
    };
    // Sorting layers are static state that outlives a test, so they are reset before "Front" is
    // added and again at the end.
    SortingLayer::Reset();
    int front = SortingLayer::Add("Front");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* red = Box(Color::Red(), {0, 0, c.redZ}, {2, 2}, c.redOrder);
        auto* blue = Box(Color::Blue(), {0, 0, c.blueZ}, {2, 2}, c.blueOrder);
        // Blue stays in the default layer in every row, so only the rows with redLayerFront
        // compare layers.
        if (c.redLayerFront) red->SetSortingLayerID(front);
        eng().Step();
        Image img = Capture();
        if (c.redWins) {
            EXPECT_TRUE(IsColor(At(img, ScreenOf({0, 0})), 255, 0, 0));
        } else {
            EXPECT_TRUE(IsColor(At(img, ScreenOf({0, 0})), 0, 0, 255));
        }
        // Both boxes go at once, otherwise they would still cover the centre when the next row is
        // captured.
        DestroyImmediate(red->gameObject());
        DestroyImmediate(blue->gameObject());
    }
    SortingLayer::Reset();
}

// The sprite reaches 1.5 units from the origin and the mask 0.5, so (0, 0) lies in both and (1, 1)
// in the sprite alone. Those two points tell the inside and outside modes apart. The sprite's
// order of 1 matters later, when the mask gets a range of orders.
TEST_F(RenderScene, SpriteMaskShowsMaskedSpritesOnlyInsideItsShape) {
    // Mask: a 1 x 1 unit square at the origin; the sprites: 3 x 3 units.
    auto* mg = GameObject::Create("Mask");
    auto* mask = mg->AddComponent<SpriteMask>();
    mask->SetSprite(Sprites::Rectangle(Color::White(), 100, 100));
    auto* inside = Box(Color::Green(), {0, 0, 0}, {3, 3}, 1);
    inside->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    eng().Step();
    Image img = Capture();
    EXPECT_TRUE(IsColor(At(img, ScreenOf({0, 0})), 0, 255, 0));
    EXPECT_TRUE(IsColor(At(img, ScreenOf({1, 1})), 0, 0, 0)) << "clipped outside the mask";

    inside->SetMaskInteraction(SpriteMaskInteraction::VisibleOutsideMask);
    // There is no Step() between the change and the capture, so a new mask setting has to take
    // effect in the very next picture.
    img = Capture();
    EXPECT_TRUE(IsColor(At(img, ScreenOf({0, 0})), 0, 0, 0));
    EXPECT_TRUE(IsColor(At(img, ScreenOf({1, 1})), 0, 255, 0));

    // A custom range that leaves the sprite's order out: the mask no longer applies.
    inside->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    mask->SetIsCustomRangeActive(true);
    // The range becomes 5..10 and the sprite's order is 1, so the mask does not reach it. An
    // inside-only sprite then has no mask to be inside of and vanishes even at the centre.
    mask->SetBackSortingOrder(5);
    mask->SetFrontSortingOrder(10);
    img = Capture();
    EXPECT_TRUE(IsColor(At(img, ScreenOf({0, 0})), 0, 0, 0))
        << "inside-only sprite with no mask is hidden";
    // Widening the range to 0..10 takes in order 1 again, and the clipped picture from the start
    // returns.
    mask->SetBackSortingOrder(0);
    img = Capture();
    EXPECT_TRUE(IsColor(At(img, ScreenOf({0, 0})), 0, 255, 0));
    EXPECT_TRUE(IsColor(At(img, ScreenOf({1, 1})), 0, 0, 0));
}

TEST_F(RenderScene, FlipTintAndSlicedSizeChangeTheDrawnPixels) {
    // A sprite whose left half is red and right half blue, 1 unit wide.
    auto tex = Sprites::Generate(100, 100,
                                 [](int x, int) { return x < 50 ? Color::Red() : Color::Blue(); });
    auto* g = GameObject::Create("Halves");
    auto* sr = g->AddComponent<SpriteRenderer>();
    sr->SetSprite(Sprite::Create(tex));
    eng().Step();
    Image img = Capture();
    // The sprite spans x -0.5..0.5, so -0.25 and 0.25 are the middles of its two halves, well away
    // from the colour change at 0.
    EXPECT_TRUE(IsColor(At(img, ScreenOf({-0.25f, 0})), 255, 0, 0));
    EXPECT_TRUE(IsColor(At(img, ScreenOf({0.25f, 0})), 0, 0, 255));
    sr->SetFlipX(true);
    img = Capture();
    EXPECT_TRUE(IsColor(At(img, ScreenOf({-0.25f, 0})), 0, 0, 255));
    // The sprite is still flipped, so the left half is blue. White at alpha 0.5 leaves the hue
    // alone, and blending over black gives 255 * 0.5, about 128; the tolerance is cut to 3 to hold
    // the blend to that.
    sr->SetColor({1, 1, 1, 0.5f});
    img = Capture();
    EXPECT_TRUE(IsColor(At(img, ScreenOf({-0.25f, 0})), 0, 0, 128, 3)) << "half alpha over black";

    // Sliced: a rounded rectangle drawn 4 x 1 units keeps its corner radius.
    ShapePaint shape;
    shape.kind = ShapeKind::RoundedRectangle;
    shape.width = shape.height = 100;
    shape.cornerRadius = 0.3f;
    auto* sg = GameObject::Create("Sliced");
    sg->transform()->SetPosition({0, 3, 0});
    auto* sl = sg->AddComponent<SpriteRenderer>();
    sl->SetSprite(Sprites::Shape(shape));
    sl->SetDrawMode(SpriteDrawMode::Sliced);
    sl->SetSize({4, 1});
    // The bounds must follow the size set for slicing, 4 x 1, and not the square shape the sprite
    // was made from.
    Bounds b = sl->bounds();
    EXPECT_NEAR(b.size().x, 4, 1e-4);
    EXPECT_NEAR(b.size().y, 1, 1e-4);
    img = Capture();
    EXPECT_TRUE(IsColor(At(img, ScreenOf({1.8f, 3})), 255, 255, 255))
        << "middle stretched to the edge";
    // The drawn area ends at (2, 3.5). With a radius of 0.3 the corner arc is centred on (1.7,
    // 3.2), and this point is 0.28 away on both axes, about 0.40 in all, so it falls outside the
    // arc.
    EXPECT_TRUE(IsColor(At(img, ScreenOf({1.98f, 3.48f})), 0, 0, 0)) << "corner stays round";
}

// The red box covers logical x 348..732, so both probes, 500 and 600, lie on it in the main
// camera's view. The second camera stands at x = 100, sees no box and paints just its green
// background, so the colour at 600 tells which camera drew last.
TEST_F(RenderScene, CamerasDrawInDepthOrderAndViewportsSplitTheScreen) {
    Box(Color::Red(), {0, 0, 0}, {2, 2});
    auto* g = GameObject::Create("Second");
    g->transform()->SetPosition({100, 0, -10});
    auto* second = g->AddComponent<Camera>();
    second->SetDepth(1);
    // The rectangle is in fractions of the screen: x from 0.5 with width 0.5 is logical 540..1080
    // at full height.
    second->SetRect({0.5f, 0, 0.5f, 1});
    second->SetBackgroundColor(Color::Green());
    eng().Step();
    Image img = Capture();
    EXPECT_TRUE(IsColor(At(img, {500, 960}), 255, 0, 0)) << "left half: the main camera";
    EXPECT_TRUE(IsColor(At(img, {600, 960}), 0, 255, 0)) << "right half: the second camera on top";
    second->SetDepth(-1);
    img = Capture();
    // The main camera's viewport is the whole screen, so once it draws last it paints over the
    // second camera's half as well.
    EXPECT_TRUE(IsColor(At(img, {600, 960}), 255, 0, 0)) << "main camera drawn last now";
}

TEST_F(RenderScene, WhatCannotBeSeenIsLeftOutAndDrawnAgainOnceItCanBe) {
    // The view spans x -2.81..2.81 and y -5..5. A sprite whose pivot is its left edge covers
    // x..x+1, and x-1..x flipped.
    auto tex = Sprites::Generate(100, 100, [](int, int) { return Color::Red(); });
    auto* g = GameObject::Create("Edge");
    auto* sr = g->AddComponent<SpriteRenderer>();
    // The pivot at the left edge makes a flip move the covered area instead of only mirroring the
    // picture, so culling that ignored the flip would be caught.
    sr->SetSprite(Sprite::Create(tex, {0, 0, 100, 100}, {0, 0.5f}));
    auto& rs = RenderService::Get();
    struct Case {
        const char* what;
        Vec3 pos;
        bool flipX;
        float alpha;
        bool shown;
        Vec2 red;  // a world point painted when shown
    };
    // The slivers are close to the limit. At x = 2.75 about 0.06 unit is in view, some 3 captured
    // pixels, and the probe at 2.8 lands in column 269, the last one. At y = 5.45 the sprite's
    // lower edge is at 4.95, and the probe at 4.99 lands in row 479, again the last.
    const Case cases[] = {
        {"in view", {0, 0, 0}, false, 1, true, {0.5f, 0}},
        {"right of the view", {3.3f, 0, 0}, false, 1, false, {}},
        {"flipped back into view", {3.3f, 0, 0}, true, 1, true, {2.7f, 0}},
        {"a sliver over the right edge", {2.75f, 0, 0}, false, 1, true, {2.8f, 0}},
        {"below the view", {0, -5.6f, 0}, false, 1, false, {}},
        {"a sliver over the top edge", {0, 5.45f, 0}, false, 1, true, {0.5f, 4.99f}},
        {"in view, fully transparent", {0, 0, 0}, false, 0, false, {}},
        {"in view, all but transparent", {0, 0, 0}, false, 0.01f, true, {}},
        {"back in view", {0, 0, 0}, false, 1, true, {0.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g->transform()->SetPosition(c.pos);
        sr->SetFlipX(c.flipX);
        sr->SetColor({1, 0, 0, c.alpha});
        Image img = Capture();
        // This sprite is the only thing in the scene, so the two counters are always 0 and 1 in
        // one order or the other. They describe the latest frame, so they are read after
        // Capture().
        EXPECT_EQ(rs.culledLastFrame(), c.shown ? 0u : 1u);
        EXPECT_EQ(rs.drawnLastFrame(), c.shown ? 1u : 0u);
        // At alpha 0.01 the sprite must count as drawn, but it adds only about 255 * 0.01 = 2.6 to
        // the red channel, too little for a colour check.
        if (c.shown && c.alpha == 1) {
            EXPECT_TRUE(IsColor(At(img, ScreenOf(c.red)), 255, 0, 0));
        }
        if (!c.shown) {
            // The bytes run r, g, b, a, so steps of 4 visit the red channel of each pixel. ASSERT
            // stops at the first stray one instead of reporting thousands.
            for (size_t i = 0; i < img.rgba.size(); i += 4)
                ASSERT_EQ(img.rgba[i], 0) << "a red pixel at " << i / 4;
        }
    }
}
