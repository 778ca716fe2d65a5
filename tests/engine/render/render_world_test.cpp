// Lines, world text, 3D primitives, particles, render textures and camera conversions.
#include "engine/render/line_renderer.h"
#include "engine/render/mesh.h"
#include "engine/render/particle_system.h"
#include "engine/render/text_mesh.h"
#include "render_fixture.h"

using testing_support::ExpectError;

using namespace engine;
using render_test::RenderFixture;

namespace {
using RenderWorld = RenderFixture;
using RenderCamera = RenderFixture;
// Holds only for the fixture's orthographic camera at its starting place. The perspective test
// below asks the camera for screen points instead.
Vec2 ScreenOf(Vec2 world) {
    return {540 + world.x * 192, 960 + world.y * 192};
}
}  // namespace

TEST_F(RenderWorld, LineRendererDrawsItsWidthAndGradientInWorldOrLocalSpace) {
    // Announced before it happens: the message comes from the SetPosition(7, ...) call at the end
    // of this test, made on a line of 2 points.
    ExpectError("LineRenderer.SetPosition: index 7 out of bounds (2 points)");
    auto* g = GameObject::Create("Line");
    auto* line = g->AddComponent<LineRenderer>();
    line->SetPositionCount(2);
    line->SetPosition(0, {-2, 0, 0});
    line->SetPosition(1, {2, 0, 0});
    line->SetStartWidth(0.5f);
    line->SetEndWidth(0.5f);
    line->SetStartColor(Color::Red());
    line->SetEndColor(Color::Blue());
    eng().Step();
    Image img = Capture();
    // The line is 4 units long, so x = -1.9 is 0.1 / 4 = 2.5% of the way along. Red is then about
    // 255 * 0.975 = 249 and blue about 6, within the tolerance of 12.
    EXPECT_TRUE(IsColor(At(img, ScreenOf({-1.9f, 0})), 250, 0, 5, 12));
    EXPECT_TRUE(IsColor(At(img, ScreenOf({1.9f, 0})), 5, 0, 250, 12));
    EXPECT_TRUE(IsColor(At(img, ScreenOf({0, 0})), 128, 0, 128, 12)) << "half way along";
    // A width of 0.5 reaches 0.25 to each side of the line, so 0.2 is covered and 0.35 is not.
    EXPECT_TRUE(IsColor(At(img, ScreenOf({0, 0.2f})), 128, 0, 128, 12)) << "inside the width";
    EXPECT_TRUE(IsColor(At(img, ScreenOf({0, 0.35f})), 0, 0, 0)) << "outside the width";
    // Local space follows the transform; world space does not.
    g->transform()->SetPosition({0, 3, 0});
    img = Capture();
    EXPECT_TRUE(IsColor(At(img, ScreenOf({0, 0})), 128, 0, 128, 12));
    // The stored points do not change, only how they are read: as local points they are carried up
    // 3 units by the transform, which empties y = 0 and fills y = 3.
    line->SetUseWorldSpace(false);
    img = Capture();
    EXPECT_TRUE(IsColor(At(img, ScreenOf({0, 0})), 0, 0, 0));
    EXPECT_TRUE(IsColor(At(img, ScreenOf({0, 3})), 128, 0, 128, 12));
    EXPECT_NEAR(line->bounds().center.y, 3, 1e-4);
    // Out-of-range indexes are refused with a log line, not a crash.
    line->SetPosition(7, {1, 1, 1});
    EXPECT_TRUE(Log::Contains("out of bounds"));
}

// Glyph shapes are not compared. The test bounds the size of the text loosely, then requires the
// bright pixels to fall inside the bounds the component reports.
TEST_F(RenderWorld, WorldTextHasBoundsAndIsDrawnThere) {
    auto* g = GameObject::Create("Score");
    g->transform()->SetPosition({0, -2, 0});
    auto* tm = g->AddComponent<TextMesh>();
    tm->SetText("42");
    tm->SetFontSize(10);  // one unit per em
    tm->SetColor(Color::White());
    Bounds b = tm->bounds();
    EXPECT_NEAR(b.center.x, 0, 0.05f);
    EXPECT_NEAR(b.center.y, -2, 0.05f);
    EXPECT_GT(b.size().x, 0.8f);
    EXPECT_LT(b.size().x, 1.6f);
    EXPECT_NEAR(b.size().y, 1.17f, 0.1f);
    tm->SetText("4242");
    // The value in b was taken while the text was "42". Twice the digits should be nearly twice as
    // wide, and 1.8 leaves some slack.
    EXPECT_GT(tm->bounds().size().x, 1.8f * b.size().x);
    eng().Step();
    Image img = Capture();
    int bright = 0, outside = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            // Pixels darker than half are skipped, so faint glyph edges count neither as text nor
            // as strays.
            if (PixelAt(img, x, y).r < 128) continue;
            // ScreenOf() run backwards, after 4 undoes the quarter-size capture. Pixel (135, 144)
            // gives ((540 - 540) / 192, (576 - 960) / 192) = (0, -2), the place of the text.
            Vec2 world{(x * 4 - 540) / 192.0f, (y * 4 - 960) / 192.0f};
            if (tm->bounds().Contains({world.x, world.y, 0})) {
                ++bright;
            } else {
                ++outside;
            }
        }
    EXPECT_GT(bright, 50);
    EXPECT_EQ(outside, 0);
}

TEST_F(RenderWorld, PerspectiveCameraDrawsShadedBoxesAndSpheresWithDepth) {
    cam->SetOrthographic(false);
    cam->SetFieldOfView(60);
    auto* cube = Primitives::Create(PrimitiveType::Cube);
    cube->transform()->SetPosition({0, 0, 0});
    // The cube is turned so that it does not show the camera one flat face, which would leave no
    // difference in shading to find.
    cube->transform()->SetEulerAngles({30, 45, 0});
    cube->GetComponent<MeshRenderer>()->material()->color = Color::Green();
    auto* ball = Primitives::Create(PrimitiveType::Sphere);
    ball->transform()->SetPosition({0, 0, 3});  // behind the cube
    ball->transform()->SetLocalScale({4, 4, 4});
    ball->GetComponent<MeshRenderer>()->material()->color = Color::Red();
    eng().Step();
    Image img = Capture();
    ImagePixel mid = At(img, {540, 960});
    EXPECT_GT(mid.g, 60) << "the nearer cube covers the sphere";
    // Exactly 0, because a green material has no red to shade; any red here would be the sphere
    // showing through.
    EXPECT_EQ(mid.r, 0);
    EXPECT_LT(mid.g, 255) << "shaded, not flat colour";
    // The sphere shows around the cube.
    Vec3 side = cam->WorldToScreenPoint({1.6f, 0, 3});
    EXPECT_GT(At(img, {side.x, side.y}).r, 60);
    // Two faces of the turned cube get different light.
    Vec3 left = cam->WorldToScreenPoint(cube->transform()->TransformPoint({-0.3f, 0, -0.5f}));
    Vec3 top = cam->WorldToScreenPoint(cube->transform()->TransformPoint({0, 0.5f, 0}));
    EXPECT_NE(At(img, {left.x, left.y}).g, At(img, {top.x, top.y}).g);
}

TEST_F(RenderWorld, ParticleBurstPlaysThenDisablesOrDestroysItsObject) {
    auto* g = GameObject::Create("Confetti");
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->main().duration = 0.5f;
    ps->main().startLifetime = 0.4f;
    ps->main().stopAction = ParticleSystemStopAction::Disable;
    // With no steady emission the single burst of 25 at time 0 is the only source, which makes the
    // exact count below possible.
    ps->emission().rateOverTime = 0;
    ps->emission().bursts = {{0, 25}};
    eng().Step();
    EXPECT_TRUE(ps->isPlaying()) << "plays on awake";
    EXPECT_EQ(ps->particleCount(), 25);
    ps->main().startColor = Color::Yellow();
    eng().Step();
    Image img = Capture();
    int lit = 0;
    // The window is 60 x 60 captured pixels around the screen centre (135, 240), or 60 * 4 / 192 =
    // 1.25 units a side. The background is black, so any red at all means a particle.
    for (int y = 240 - 30; y < 240 + 30; ++y)
        for (int x = 135 - 30; x < 135 + 30; ++x)
            lit += PixelAt(img, x, y).r > 0;
    EXPECT_GT(lit, 20) << "particles drawn around the emitter";
    // One second outlasts the duration and a full particle lifetime together, 0.5 + 0.4 = 0.9, so
    // the system has run out and its stop action has been taken.
    eng().StepSeconds(1.0f);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(g->activeSelf()) << "stop action Disable";

    g->SetActive(true);
    ps->main().stopAction = ParticleSystemStopAction::Destroy;
    ps->Play();
    eng().Step();
    EXPECT_TRUE(ps->isPlaying());
    // This stop comes from a call and not from running out. The object has to survive it although
    // the action is now Destroy, since g and ps are used again below.
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    eng().Step();
    EXPECT_FALSE(ps->isPlaying());
    // A raw pointer cannot tell that its object is gone. The Ref turns false on destruction, so it
    // is taken before the last run and is the only thing looked at afterwards.
    Ref<GameObject> ref(g);
    ps->Play();
    eng().StepSeconds(1.0f);
    EXPECT_FALSE(ref) << "stop action Destroy";
}

TEST_F(RenderWorld, CameraRendersIntoAFullSizeTextureReadAsPng) {
    Box(Color::Red(), {0, 0, 0}, {2, 2});
    auto rt = std::make_shared<RenderTexture>(1080, 1920, 24);
    cam->SetTargetTexture(rt);
    cam->Render();
    // ReadPixels takes its pixels from the active render texture, so this has to be set before the
    // read. It is static and is cleared after it, or it would carry over into other tests.
    RenderTexture::active = rt;
    Texture2D tex(1080, 1920);
    tex.ReadPixels({0, 0, 1080, 1920}, 0, 0);
    tex.Apply();
    RenderTexture::active = nullptr;
    EXPECT_EQ(PackColor(tex.GetPixel(540, 960)), PackColor(Color::Red()));
    // The box reaches 192 pixels from the centre at full size, so 200 pixels to the right is just
    // past its edge.
    EXPECT_EQ(PackColor(tex.GetPixel(540 + 200, 960)), PackColor(Color::Black()));
    auto png = tex.EncodeToPNG();
    auto back = Png::Decode(png);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->width, 1080);
    EXPECT_EQ(back->height, 1920);
    EXPECT_EQ(PixelAt(*back, 540, 960), (ImagePixel{255, 0, 0, 255}));
    cam->SetTargetTexture(nullptr);
}

TEST_F(RenderCamera, ScreenViewportAndWorldConversionsRoundTrip) {
    struct Case {
        bool ortho;
        Vec3 camPos;
        Vec3 camEuler;
        Vec3 world;
    } cases[] = {
        {true, {0, 0, -10}, {0, 0, 0}, {1, 2, 0}},
        {true, {3, -1, -10}, {0, 0, 0}, {-2.5f, 4, 5}},
        {false, {0, 0, -10}, {0, 0, 0}, {1, 2, 0}},
        {false, {0, 5, -10}, {20, 10, 0}, {-1, 2, 3}},
    };
    // Each case goes to the screen and back, in both projections and with a moved and turned
    // camera. The way back works because the z of a screen point keeps the depth; x and y alone
    // would fix only a ray.
    for (auto& c : cases) {
        cam->SetOrthographic(c.ortho);
        cam->transform()->SetPosition(c.camPos);
        cam->transform()->SetEulerAngles(c.camEuler);
        Vec3 s = cam->WorldToScreenPoint(c.world);
        Vec3 back = cam->ScreenToWorldPoint(s);
        EXPECT_NEAR(back.x, c.world.x, 1e-3);
        EXPECT_NEAR(back.y, c.world.y, 1e-3);
        EXPECT_NEAR(back.z, c.world.z, 1e-3);
        Vec3 vp = cam->WorldToViewportPoint(c.world);
        Vec3 vs = cam->ViewportToScreenPoint(vp);
        EXPECT_NEAR(vs.x, s.x, 1e-2);
        EXPECT_NEAR(cam->ScreenToViewportPoint(s).y, vp.y, 1e-4);
        Ray r = cam->ScreenPointToRay(s);
        // Projects the offset from the ray's origin onto its direction, which gives the distance
        // to the nearest point on the ray. If that point is the world point, the ray passes
        // through it. This relies on the direction having length 1.
        Vec3 onRay = r.GetPoint(Vec3::Dot(c.world - r.origin, r.direction));
        EXPECT_NEAR(Vec3::Distance(onRay, c.world), 0, 1e-2);
    }
    // Known values: size 5 over 1920 pixels, centre (540, 960).
    cam->SetOrthographic(true);
    cam->transform()->SetPosition({0, 0, -10});
    cam->transform()->SetEulerAngles({0, 0, 0});
    Vec3 s = cam->WorldToScreenPoint({1, 2, 0});
    EXPECT_NEAR(s.x, 540 + 192, 1e-3);
    EXPECT_NEAR(s.y, 960 + 384, 1e-3);
    // The z of a screen point is the distance in front of the camera: 0 - (-10) = 10.
    EXPECT_NEAR(s.z, 10, 1e-4);
    EXPECT_EQ(Camera::main(), cam);
    // Camera::main() goes by the tag, so changing the tag is enough to lose the main camera even
    // though the component still exists.
    cam->gameObject()->tag = "Untagged";
    EXPECT_EQ(Camera::main(), nullptr);
}
