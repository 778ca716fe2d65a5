// The interface as drawn: text, fills, masks, canvas groups and canvas order in the picture.
#include "engine/render/shapes.h"
#include "engine/ui/mask.h"
#include "engine/ui/raw_image.h"
#include "ui_fixture.h"

using namespace engine;
using ui_test::UiFixture;

namespace {

class UiRender : public UiFixture {
  protected:
    // A width of 270 is a quarter of 1080, which the divisions by 4 below rely on. Tests take a
    // new shot right after a change without stepping a frame, so the capture has to pick the
    // change up itself.
    Image Shot() { return Screenshot::Capture(270); }
    // Pixel at a canvas position (canvas centre = screen centre, quarter-size capture).
    static ImagePixel At(const Image& img, Vec2 canvasPos) {
        Vec2 s = Screen(canvasPos);
        // The canvas centre maps to 540 / 4 = 135 and 960 / 4 = 240.
        return PixelAt(img, int(s.x / 4), int(s.y / 4));
    }
    // Bright pixels inside a canvas rectangle (given by centre and size).
    static int Bright(const Image& img, Vec2 c, Vec2 size) {
        // Tests the red channel alone, so white and red count but pure blue does not. The upper
        // bounds are excluded, so two rectangles side by side share no column: 400 wide ones
        // centred at -200 and 200 cover x 35 to 134 and 135 to 234.
        int n = 0;
        Vec2 s = Screen(c);
        for (int y = int((s.y - size.y / 2) / 4); y < int((s.y + size.y / 2) / 4); ++y)
            for (int x = int((s.x - size.x / 2) / 4); x < int((s.x + size.x / 2) / 4); ++x)
                if (PixelAt(img, x, y).r > 128) ++n;
        return n;
    }
};

}  // namespace

TEST_F(UiRender, TextIsDrawnInsideItsRectangleAndFollowsAlignment) {
    auto* g = UiObject::Create("Label", root->transform());
    UiObject::Rect(g)->SetSizeDelta({800, 200});
    auto* t = g->AddComponent<ui::Text>();
    t->SetText("HELLO 123");
    t->SetFontSize(96);
    t->SetColor(Color::White());
    t->SetAlignment(TextAnchor::MiddleLeft);
    eng().Step();
    Image img = Shot();
    // The two halves of the 800 wide label are compared, so the test depends on where the glyphs
    // gather and not on their exact shapes.
    int left = Bright(img, {-200, 0}, {400, 200}), right = Bright(img, {200, 0}, {400, 200});
    EXPECT_GT(left, 200) << "glyphs drawn";
    EXPECT_GT(left, right) << "aligned left";
    // This area starts 150 above the centre, while the label ends at 100, so a line placed too
    // high would show up here.
    EXPECT_EQ(Bright(img, {0, 300}, {1000, 300}), 0) << "nothing outside the rectangle";
    t->SetAlignment(TextAnchor::MiddleRight);
    img = Shot();
    EXPECT_GT(Bright(img, {200, 0}, {400, 200}), Bright(img, {-200, 0}, {400, 200}));
    t->SetText("");
    img = Shot();
    EXPECT_EQ(Bright(img, {0, 0}, {800, 200}), 0);
    // Preferred size grows with the text.
    t->SetText("A");
    float one = t->preferredWidth();
    t->SetText("AAAA");
    EXPECT_GT(t->preferredWidth(), 3 * one);
    EXPECT_GT(t->preferredHeight(), 90);
}

TEST_F(UiRender, RadialFillCoversTheSweptPartOnly) {
    auto* img = Panel("Timer", {0, 0}, {400, 400}, Color::Red());
    img->SetType(ui::ImageType::Filled);
    img->SetFillMethod(ui::FillMethod::Radial360);
    // What the origin number means depends on the fill method: 2 is the top for a radial fill,
    // while the horizontal fill below uses 0 for the left.
    img->SetFillOrigin(2);  // top
    img->SetFillClockwise(true);
    img->SetFillAmount(0.25f);
    eng().Step();
    Image shot = Shot();
    // Clockwise from the top: the first quarter is the top-right.
    EXPECT_EQ(At(shot, {100, 100}).r, 255);
    EXPECT_EQ(At(shot, {-100, 100}).r, 0);
    EXPECT_EQ(At(shot, {100, -100}).r, 0);
    EXPECT_EQ(At(shot, {-100, -100}).r, 0);
    // Three quarters clockwise from the top leave the top-left quarter empty. Reversing the
    // direction at the same amount moves the gap to the top right.
    img->SetFillAmount(0.75f);
    shot = Shot();
    EXPECT_EQ(At(shot, {100, -100}).r, 255);
    EXPECT_EQ(At(shot, {-100, -100}).r, 255);
    EXPECT_EQ(At(shot, {-100, 100}).r, 0);
    img->SetFillClockwise(false);
    shot = Shot();
    EXPECT_EQ(At(shot, {100, 100}).r, 0) << "anticlockwise leaves the top-right for last";
    EXPECT_EQ(At(shot, {-100, 100}).r, 255);
    img->SetFillAmount(0);
    shot = Shot();
    EXPECT_EQ(At(shot, {-100, 100}).r, 0);
    // Horizontal fill from the left.
    img->SetFillMethod(ui::FillMethod::Horizontal);
    img->SetFillOrigin(0);
    img->SetFillAmount(0.5f);
    shot = Shot();
    // The image spans x -200 to 200, so half of it ends at 0, between the two sampled points.
    EXPECT_EQ(At(shot, {-100, 0}).r, 255);
    EXPECT_EQ(At(shot, {100, 0}).r, 0);
    EXPECT_FLOAT_EQ(img->fillAmount(), 0.5f);
    img->SetFillAmount(3);
    EXPECT_FLOAT_EQ(img->fillAmount(), 1) << "clamped";
}

TEST_F(UiRender, MaskClipsChildrenAndItsHiddenGraphicStillTakesTaps) {
    auto* viewport = Panel("Viewport", {0, 0}, {400, 400}, Color::Blue());
    auto* mask = viewport->gameObject()->AddComponent<ui::Mask>();
    // The child is wider than the viewport but less tall. So {300, 0} lies on the child outside
    // the mask, and {0, 150} lies on the viewport above the child.
    auto* child = Panel("Content", {0, 0}, {800, 200}, Color::Red(), viewport->transform());
    (void)child;
    eng().Step();
    Image shot = Shot();
    EXPECT_EQ(At(shot, {0, 0}).r, 255);
    EXPECT_EQ(At(shot, {300, 0}).r, 0) << "clipped by the mask";
    EXPECT_EQ(At(shot, {0, 150}).b, 255) << "the mask's own graphic shows";
    mask->SetShowMaskGraphic(false);
    shot = Shot();
    // Hiding the graphic removes its colour, while the clipping it defines stays in force, as the
    // next check shows.
    EXPECT_EQ(At(shot, {0, 150}).b, 0);
    EXPECT_EQ(At(shot, {300, 0}).r, 0);
    // Taps outside the mask do not reach clipped children.
    auto hits = EventSystem::current()->RaycastAll(Screen({300, 0}));
    EXPECT_TRUE(hits.empty());
    hits = EventSystem::current()->RaycastAll(Screen({0, 150}));
    // The point misses the child, so the single hit must come from the viewport, whose graphic is
    // no longer drawn.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject.get(), viewport->gameObject());
    // RectMask2D clips the same way.
    DestroyImmediate(mask);
    shot = Shot();
    // Without the mask the child appears here, which proves that the mask was what clipped it and
    // gives the next component something to clip.
    EXPECT_EQ(At(shot, {300, 0}).r, 255);
    viewport->gameObject()->AddComponent<ui::RectMask2D>();
    shot = Shot();
    EXPECT_EQ(At(shot, {300, 0}).r, 0);
}

TEST_F(UiRender, CanvasGroupAlphaAndCanvasOrderShowInThePicture) {
    auto* back = Panel("Back", {0, 0}, {400, 400}, Color::Red());
    auto* group = back->gameObject()->AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    eng().Step();
    Image shot = Shot();
    // Half of 255 over a black background is about 128; the tolerance allows for rounding.
    EXPECT_NEAR(At(shot, {0, 0}).r, 128, 2);
    group->SetAlpha(0);
    shot = Shot();
    EXPECT_EQ(At(shot, {0, 0}).r, 0);
    // Back to opaque, since the order checks below need red to cover blue completely.
    group->SetAlpha(1);

    auto* top = UiObject::Create("Top");
    auto* topCanvas = top->AddComponent<Canvas>();
    top->AddComponent<CanvasScaler>();
    auto* blue = Panel("Blue", {0, 0}, {200, 200}, Color::Blue(), top->transform());
    (void)blue;
    // Both panels cover the centre, so the colour there tells which canvas is drawn last. The main
    // canvas keeps its default order, which lies between 1 and -1.
    topCanvas->SetSortingOrder(1);
    shot = Shot();
    EXPECT_EQ(At(shot, {0, 0}).b, 255);
    topCanvas->SetSortingOrder(-1);
    shot = Shot();
    EXPECT_EQ(At(shot, {0, 0}).r, 255);
    EXPECT_EQ(At(shot, {0, 0}).b, 0);
}

// The scale is computed for a size passed in, so the real screen stays as it is. Match 0 divides
// the width by 1080 and match 1 the height by 1920: for 1080 x 2400 that gives 1 and 2400 / 1920 =
// 1.25. For 1440 x 2560 both ratios are 1.3333, so a match of 0.5 gives the same value.
TEST_F(UiRender, ScalerMatchesWidthOrHeightOnOtherScreens) {
    auto* scaler = root->GetComponent<CanvasScaler>();
    struct Case {
        Vec2 screen;
        float match;
        float want;
    } cases[] = {
        {{1080, 1920}, 0, 1},     {{540, 960}, 0, 0.5f},         {{1080, 2400}, 0, 1},
        {{1080, 2400}, 1, 1.25f}, {{1440, 2560}, 0.5f, 1.3333f},
    };
    for (auto& c : cases) {
        scaler->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(scaler->ComputeScale(c.screen), c.want, 1e-3)
            << c.screen.x << "x" << c.screen.y;
    }
}
