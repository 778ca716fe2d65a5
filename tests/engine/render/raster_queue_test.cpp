// A recorded frame played back in bands on worker threads draws the pixels of drawing in order
// at once; drawing under a proven opaque cover is left out without changing a pixel.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/render/raster.h"
#include "engine/render/raster_queue.h"
#include "engine/render/shapes.h"

using namespace engine;

namespace {
// Scene spells out 96 and 160 in several of its corners, so a change here has to be carried there
// too.
constexpr int kW = 96, kH = 160;

// Cells where x + y is odd have alpha 0.6, so half the texels are translucent and a quad wearing
// this texture never counts as an opaque cover.
std::shared_ptr<Texture2D> Checker() {
    auto t = std::make_shared<Texture2D>(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            t->SetPixel(x, y, (x + y) % 2 ? Color{1, 0.5f, 0, 0.6f} : Color{0, 0, 1, 1});
    return t;
}

RasterVertex V(float x, float y, Color c = Color::White(), Vec2 uv = {}, float z = 0) {
    return {{x, y}, uv, c, z};
}

// Corners go round the rectangle, not row by row, with texture coordinates running from 0 to 1
// along both axes.
void Quad(Surface& s, float x0, float y0, float x1, float y1, const Texture2D* tex, Color c) {
    RasterVertex v[4] = {V(x0, y0, c, {0, 0}), V(x1, y0, c, {1, 0}), V(x1, y1, c, {1, 1}),
                         V(x0, y1, c, {0, 1})};
    Raster::Quad(s, v, tex);
}

// Something of every kind the frame draws: fills, textured and blended quads, shaded
// triangles, a polygon, a line, a stencil mask with sprites in and out of it, depth.
void Scene(Surface& s, const Texture2D* tex) {
    Raster::Fill(s, {0, 0, kW, kH}, {0.1f, 0.2f, 0.3f, 1});
    Quad(s, 5.3f, 7.1f, 80.2f, 150.6f, tex, Color::White());
    // Starts 20 pixels left of the surface, so it also exercises trimming at the edge.
    Quad(s, -20, 30.5f, 60.7f, 90.2f, nullptr, {0, 1, 0, 0.5f});
    RasterVertex t[3] = {V(3, 140, Color::Red()), V(90, 100, Color::Blue()),
                         V(40, 5, {0, 1, 1, 0.7f})};
    Raster::Triangle(s, t[0], t[1], t[2]);
    // The points are joined in an order that makes the outline cross itself, which a plain convex
    // shape would not test.
    Vec2 star[5] = {{48, 150}, {60, 20}, {10, 110}, {86, 110}, {36, 20}};
    Raster::Polygon(s, star, {1, 1, 0, 0.8f});
    Raster::Line(s, {0, 0}, {96, 160}, 3.5f, Color::White(), Color::Black());
    // Clip, stencil mode and depth test are plain fields changed between calls. Playback happens
    // after Scene has returned and reset them, so each recorded draw has to use the values in
    // force when it was recorded, not the last ones.
    s.clip = {10, 10, 70, 120};
    Raster::ClearStencil(s, 0);
    // The mask is the quad from (20, 30) to (60, 100). The magenta quad after it may show only
    // inside that area and the textured strip only outside it, so both tests read what this draw
    // wrote.
    s.stencilOp = Surface::StencilOp::Write;
    Quad(s, 20, 30, 60, 100, tex, Color::White());
    s.stencilOp = Surface::StencilOp::TestInside;
    Quad(s, 0, 0, 96, 160, nullptr, {1, 0, 1, 0.5f});
    s.stencilOp = Surface::StencilOp::TestOutside;
    Quad(s, 0, 50, 96, 70, tex, {1, 1, 1, 0.9f});
    // Put back to none, as callers draw covers after Scene and a leftover stencil test would cut
    // holes in them.
    s.stencilOp = Surface::StencilOp::None;
    s.clip = {0, 0, kW, kH};
    // The two triangles slope in opposite directions: red has depth 5 - x / 24 and blue 1 + x /
    // 24. At x = 24 that is 4 against 2, at x = 72 it is 2 against 4, and they meet at x = 48.
    // Draw order alone would put blue on top throughout, so the depth test decides the picture.
    Raster::ClearDepth(s);
    s.depthTest = true;
    RasterVertex d1[3] = {V(0, 0, Color::Red(), {}, 5), V(96, 0, Color::Red(), {}, 1),
                          V(48, 160, Color::Red(), {}, 3)};
    RasterVertex d2[3] = {V(0, 160, Color::Blue(), {}, 1), V(96, 160, Color::Blue(), {}, 5),
                          V(48, 0, Color::Blue(), {}, 3)};
    Raster::Triangle(s, d1[0], d1[1], d1[2]);
    Raster::Triangle(s, d2[0], d2[1], d2[2]);
    s.depthTest = false;
}

// Played back on one and three threads, the drawing gives the pixels of drawing at once; on one
// thread (one band, the whole surface) something is left out under a cover exactly when
// `leftOut`.
void ExpectCoverKeepsPixels(const std::function<void(Surface&)>& draw, bool leftOut) {
    // The reference is drawn with no queue attached, so its pixels come straight from the raster
    // calls.
    Surface expected(kW, kH);
    draw(expected);
    for (int threads : {1, 3}) {
        // A new surface and queue for each thread count keep the skip count to this one frame.
        Surface s(kW, kH);
        RasterQueue q;
        q.Begin(s);
        draw(s);
        q.Play(threads);
        EXPECT_EQ(s.pixels(), expected.pixels()) << threads << " threads";
        // Skipping is pinned down only for the single band. A cover that misses just the top row
        // can still fill a lower band completely when there are several, so with three threads the
        // count may differ while the pixels may not.
        if (threads == 1) {
            EXPECT_EQ(q.skippedLastFrame() > 0, leftOut);
        }
    }
}

Surface AtOnce(void (*draw)(Surface&, const Texture2D*), const Texture2D* tex) {
    Surface s(kW, kH);
    draw(s, tex);
    return s;
}
}  // namespace

TEST(RasterQueue, BandsOnAnyNumberOfThreadsDrawWhatDrawingAtOnceDraws) {
    auto tex = Checker();
    Surface expected = AtOnce(Scene, tex.get());
    // The queue is shared by all the rounds on purpose: commands left over from one frame would
    // spoil the next.
    RasterQueue q;
    // 160 rows do not divide evenly by 3 or 7, so bands of unequal height are covered as well.
    for (int threads : {1, 2, 3, 7}) {
        SCOPED_TRACE(threads);
        Surface s(kW, kH);
        q.Begin(s);
        Scene(s, tex.get());
        q.Play(threads);
        EXPECT_EQ(s.pixels(), expected.pixels());
        // Play must detach the queue, or later drawing on this surface would go on being recorded
        // instead of reaching the pixels.
        EXPECT_EQ(s.queue, nullptr);
    }
}

TEST(RasterQueue, WhatAnOpaqueCoverHidesIsLeftOutOnlyWhereItCoversEverything) {
    auto tex = Checker();
    auto flat = Texture2D::Flat(4, 4, PackColor({0.2f, 0.9f, 0.4f, 1}));
    struct Case {
        const char* name;
        Vec2 corners[4];
        bool leftOut;  // drawn on one thread: one band, the whole surface
    };
    // In the slanted case the left side runs from (48, 169) up to (-9, -9). On the bottom row it
    // crosses near x = 45, so everything left of that stays bare although the bounding box
    // contains the surface.
    const Case cases[] = {
        {"edge to edge", {{0, 0}, {kW, 0}, {kW, kH}, {0, kH}}, true},
        {"past the edges", {{-9, -3}, {kW + 4, -3}, {kW + 4, kH + 7}, {-9, kH + 7}}, true},
        // Its bounds reach every edge, but a corner of the surface stays uncovered.
        {"slanted", {{-9, -9}, {kW + 9, -9}, {kW + 9, kH + 9}, {kW / 2, kH + 9}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto draw = [&](Surface& s) {
            Scene(s, tex.get());
            RasterVertex v[4];
            for (int i = 0; i < 4; ++i)
                v[i] = V(c.corners[i].x, c.corners[i].y, Color::White(), {0, 0});
            Raster::Quad(s, v, flat.get());
            // Comes after the cover and is translucent, so it must still be blended on top; only
            // drawing recorded before the cover may be dropped.
            Quad(s, 30, 40, 70, 90, tex.get(), {1, 1, 1, 0.5f});
        };
        ExpectCoverKeepsPixels(draw, c.leftOut);
    }
}

TEST(RasterQueue, ATextureLetGoOfWhileRecordingIsStillDrawn) {
    auto tex = Checker();
    Surface expected(kW, kH);
    Quad(expected, 0, 0, kW, kH, tex.get(), Color::White());
    Surface s(kW, kH);
    RasterQueue q;
    q.Begin(s);
    Quad(s, 0, 0, kW, kH, tex.get(), Color::White());
    // This was the test's only owner, and Quad was given a bare pointer. The recording therefore
    // has to keep the texture's contents alive until Play has finished.
    tex.reset();  // a cache dropping its line of text mid-frame
    q.Play(2);
    EXPECT_EQ(s.pixels(), expected.pixels());
}

TEST(RasterQueue, AFillOfTheWholeSurfaceOrAQuadOfOpaqueTexelsCoversWhatIsUnderIt) {
    auto tex = Checker();
    auto opaque = std::make_shared<Texture2D>(4, 64);  // a backdrop's gradient
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 4; ++x)
            opaque->SetPixel(x, y, {x / 4.0f, y / 64.0f, 0.5f, 1});
    // A copy, so that the hole does not spoil the opaque texture. One texel in 256 gets alpha
    // 0.99, which is about 252 of 255 and so stays below opaque even in eight bits.
    auto holed = std::make_shared<Texture2D>(*opaque);
    holed->SetPixel(2, 30, {1, 1, 1, 0.99f});
    struct Case {
        const char* name;
        // The cases are plain function pointers and their lambdas cannot capture, so both textures
        // come in as arguments and each case picks the one it needs.
        void (*cover)(Surface&, const Texture2D*, const Texture2D*);
        bool leftOut;
    };
    const Case cases[] = {
        {"fill of the whole surface",
         [](Surface& s, const Texture2D*, const Texture2D*) {
             Raster::Fill(s, {-5, -5, kW + 5, kH + 5}, {0.3f, 0.3f, 0.3f, 1});
         },
         true},
        {"fill of part of it",
         [](Surface& s, const Texture2D*, const Texture2D*) {
             // Leaves the top row bare, which is enough to forbid skipping on a single band.
             Raster::Fill(s, {0, 1, kW, kH}, {0.3f, 0.3f, 0.3f, 1});
         },
         false},
        {"quad of opaque texels",
         [](Surface& s, const Texture2D* o, const Texture2D*) {
             Quad(s, 0, 0, kW, kH, o, Color::White());
         },
         true},
        {"the same quad, tinted translucent",
         [](Surface& s, const Texture2D* o, const Texture2D*) {
             Quad(s, 0, 0, kW, kH, o, {1, 1, 1, 0.99f});
         },
         false},
        {"quad with one translucent texel",
         [](Surface& s, const Texture2D*, const Texture2D* h) {
             Quad(s, 0, 0, kW, kH, h, Color::White());
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto draw = [&](Surface& s) {
            Scene(s, tex.get());
            c.cover(s, opaque.get(), holed.get());
            Quad(s, 30, 40, 70, 90, tex.get(), {1, 1, 1, 0.5f});
        };
        ExpectCoverKeepsPixels(draw, c.leftOut);
    }
}

TEST(RasterQueue, ATextureStoringItsRowsOnceIsProvenOpaqueByTheRowsItStores) {
    auto tex = Checker();
    // Bands of eight equal rows: eight rows stored for sixty-four.
    auto banded = [](float holeAlpha) {
        // The integer division y / 8 gives eight bands, so rows 24 to 31 form band 3 and share the
        // hole at x = 2. Stored once, that hole sits in a single row, and the opacity check has to
        // find it there.
        return Sprites::Generate(4, 64, [=](int x, int y) {
            return Color{x / 4.0f, float(y / 8) / 8.0f, 0.5f, x == 2 && y / 8 == 3 ? holeAlpha : 1};
        });
    };
    for (float alpha : {1.0f, 0.99f}) {
        SCOPED_TRACE(alpha);
        Texture2DPtr cover = banded(alpha);
        // Guards the premise: if the rows were all stored separately, the test would pass without
        // touching shared rows.
        ASSERT_LT(cover->storedPixelCount(), size_t(4 * 64));
        auto draw = [&](Surface& s) {
            Scene(s, tex.get());
            Quad(s, 0, 0, kW, kH, cover.get(), Color::White());
            Quad(s, 30, 40, 70, 90, tex.get(), {1, 1, 1, 0.5f});
        };
        ExpectCoverKeepsPixels(draw, alpha == 1.0f);
    }
}

// Plain drawing takes the span and texel-row paths; the same drawing through a stencil that
// lets every pixel pass takes the general per-pixel loop. Both must draw the same pixels.
TEST(Raster, PlainFastPathsDrawWhatTheGeneralLoopDraws) {
    auto tex = Checker();
    auto repeat = Checker();
    repeat->wrapMode = TextureWrapMode::Repeat;
    auto flat = Texture2D::Flat(4, 4, PackColor({0.2f, 0.9f, 0.4f, 0.7f}));
    auto draw = [&](Surface& s) {
        // Corners on pixel centres put pixels exactly on edges.
        Quad(s, 10.5f, 20.5f, 60.5f, 70.5f, tex.get(), Color::White());
        Quad(s, 3.3f, 100.7f, 91.9f, 150.2f, tex.get(), {1, 0.5f, 0.25f, 0.8f});
        Quad(s, -7, 60, 40.25f, 95.75f, nullptr, {0.1f, 0.7f, 0.9f, 0.45f});
        Quad(s, 50, 5, 95, 55, nullptr, {0.9f, 0.1f, 0.1f, 1});
        Quad(s, 20, 30, 80, 140, flat.get(), Color::White());
        // A square turned by about 27 degrees. Its coordinates run from -0.5 to 2.5, so the
        // texture repeats three times each way and negative values have to wrap too, -0.5 landing
        // on 0.5.
        RasterVertex r[4] = {
            V(30, 10, Color::White(), {-0.5f, -0.5f}), V(90, 40, Color::White(), {2.5f, -0.5f}),
            V(60, 100, Color::White(), {2.5f, 2.5f}), V(0, 70, Color::White(), {-0.5f, 2.5f})};
        Raster::Quad(s, r, repeat.get());  // rotated, repeating
        Quad(s, 0, 0, kW, kH, repeat.get(), {1, 1, 1, 0.3f});
        RasterVertex t[3] = {V(5, 5, {1, 1, 0, 0.6f}), V(93, 12, {1, 1, 0, 0.6f}),
                             V(44, 157, {1, 1, 0, 0.6f})};
        Raster::Triangle(s, t[0], t[1], t[2], tex.get());
        Quad(s, 40, 40, 40.6f, 120, nullptr, Color::White());  // thinner than a pixel
        // Many more at odd positions, where stepping along a row rounds.
        uint32_t seed = 12345;
        // Unsigned overflow wraps, so the sequence is fixed. The top 24 bits fit a float exactly
        // and give a fraction from 0 up to but not including 1. The seed lives inside draw, so
        // both surfaces receive the same shapes.
        auto next = [&](float lo, float hi) {
            seed = seed * 1664525u + 1013904223u;
            return lo + (hi - lo) * float(seed >> 8) / float(1 << 24);
        };
        for (int i = 0; i < 300; ++i) {
            float x = next(-20, kW), y = next(-20, kH);
            // Two colours in three are fully opaque and every third has a random alpha, so both
            // plain writing and blending are met.
            Color c{next(0, 1), next(0, 1), next(0, 1), i % 3 ? 1.0f : next(0, 1)};
            if (i % 2) {
                Quad(s, x, y, x + next(0.1f, 60), y + next(0.1f, 60), i % 4 ? tex.get() : nullptr,
                     i % 5 ? Color::White() : c);
            } else {
                RasterVertex v[3] = {V(x, y, c), V(next(-20, kW + 20), next(-20, kH + 20), c),
                                     V(next(-20, kW + 20), next(-20, kH + 20), c)};
                Raster::Triangle(s, v[0], v[1], v[2]);
            }
        }
    };
    // The second ground is fully transparent, so blending onto a destination without alpha is
    // compared as well.
    for (Color ground : {Color{0.1f, 0.2f, 0.3f, 1}, Color{0, 0, 0, 0}}) {
        SCOPED_TRACE(ground.a);
        Surface plain(kW, kH), general(kW, kH);
        plain.Clear(ground);
        general.Clear(ground);
        draw(plain);
        // With 0 stored everywhere and 1 as the reference, no pixel counts as inside, so
        // TestOutside lets them all through. The drawing must leave the stencil fields alone, or
        // the two surfaces would no longer receive the same picture.
        general.ClearStencil(0);
        general.stencilOp = Surface::StencilOp::TestOutside;
        general.stencilRef = 1;
        draw(general);
        EXPECT_EQ(plain.pixels(), general.pixels());
    }
}
