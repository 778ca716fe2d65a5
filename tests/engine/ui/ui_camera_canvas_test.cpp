// Canvases drawn in front of a camera: they sort with the sprites, follow the camera into a
// render texture (the level picture), and take taps through the camera.
#include "engine/render/camera.h"
#include "engine/render/shapes.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/raw_image.h"
#include "ui_fixture.h"

using namespace engine;
using ui_test::UiFixture;

namespace {

class UiCameraCanvas : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        auto* g = GameObject::Create("Main Camera");
        g->tag = "MainCamera";
        g->transform()->SetPosition({0, 0, -10});
        cam = g->AddComponent<Camera>();
        cam->SetBackgroundColor(Color::Black());
        canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(cam);
        canvas->SetPlaneDistance(100);
    }
    Camera* cam = nullptr;
};

}  // namespace

TEST_F(UiCameraCanvas, SortsWithSpritesAndRendersIntoTheCamerasTexture) {
    auto* panel = Panel("Panel", {0, 0}, {400, 400}, Color::Blue());
    auto* g = GameObject::Create("Sprite");
    g->transform()->SetLocalScale({1, 1, 1});
    auto* sr = g->AddComponent<SpriteRenderer>();
    sr->SetSprite(Sprites::Rectangle(Color::White(), 100, 100));
    sr->SetColor(Color::Red());
    eng().Step();
    // Same layer and order: the canvas is farther (plane distance 100), so the sprite is on top.
    Image shot = Screenshot::Capture(270);
    EXPECT_EQ(PixelAt(shot, 135, 240).r, 255);
    canvas->SetSortingOrder(1);
    shot = Screenshot::Capture(270);
    EXPECT_EQ(PixelAt(shot, 135, 240).b, 255) << "a higher canvas order wins";
    // The canvas's world corners are in world units in front of the camera.
    Vec3 c[4];
    panel->rectTransform()->GetWorldCorners(c);
    EXPECT_NEAR(c[2].x - c[0].x, 400 * 10.0f / 1920, 1e-3);
    EXPECT_NEAR(c[0].z, 90, 1e-3);

    // Rendering the camera alone into a full-size texture takes its canvas along.
    auto rt = std::make_shared<RenderTexture>(1080, 1920);
    cam->SetTargetTexture(rt);
    cam->Render();
    cam->SetTargetTexture(nullptr);
    Image img = rt->ToImage();
    EXPECT_EQ(PixelAt(img, 540, 960).b, 255);
    EXPECT_EQ(PixelAt(img, 540 + 150, 960).b, 255);
    EXPECT_EQ(PixelAt(img, 540 + 250, 960).b, 0);

    // Taps go through the camera to the canvas.
    int clicks = 0;
    auto* b = panel->gameObject()->AddComponent<ui::Button>();
    b->onClick.AddListener([&] { ++clicks; });
    Tap(Screen({100, 100}));
    EXPECT_EQ(clicks, 1);
    Vec2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(
        panel->rectTransform(), Screen({100, 50}), cam, local));
    EXPECT_NEAR(local.x, 100, 0.5f);
    EXPECT_NEAR(local.y, 50, 0.5f);
}

TEST_F(UiCameraCanvas, RawImageShowsAChangingPicture) {
    canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    Image picture;
    picture.width = 2;
    picture.height = 2;
    picture.rgba.assign(16, 255);
    auto* g = UiObject::Create("Live", root->transform());
    UiObject::Rect(g)->SetSizeDelta({400, 400});
    auto* raw = g->AddComponent<ui::RawImage>();
    raw->SetPictureSource([&] { return &picture; });
    eng().Step();
    Image shot = Screenshot::Capture(270);
    EXPECT_EQ(PixelAt(shot, 135, 240).g, 255);
    for (size_t i = 0; i < 16; i += 4)
        picture.rgba[i + 1] = 0;  // no green any more
    shot = Screenshot::Capture(270);
    EXPECT_EQ(PixelAt(shot, 135, 240).g, 0);
    EXPECT_EQ(PixelAt(shot, 135, 240).r, 255);
}

TEST_F(UiCameraCanvas, WorldSpaceCanvasSitsInTheSceneAndTakesTapsThroughTheMainCamera) {
    canvas->SetRenderMode(RenderMode::WorldSpace);
    canvas->SetWorldCamera(nullptr);
    auto* crt = UiObject::Rect(root);
    crt->SetSizeDelta({200, 200});
    root->transform()->SetPosition({1, 0, 0});
    root->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});  // 200 canvas units = 2 world units
    auto* panel = Panel("Sign", {0, 0}, {100, 100}, Color::Green());
    int clicks = 0;
    panel->gameObject()->AddComponent<ui::Button>()->onClick.AddListener([&] { ++clicks; });
    eng().Step();
    // World (1, 0) is 192 pixels right of the screen centre; the sign is 1 unit (192 px) wide.
    Image shot = Screenshot::Capture(270);
    EXPECT_EQ(PixelAt(shot, (540 + 192) / 4, 960 / 4).g, 255);
    EXPECT_EQ(PixelAt(shot, (540 + 192 + 120) / 4, 960 / 4).g, 0);
    Tap({540 + 192 + 60, 960});
    EXPECT_EQ(clicks, 1);
    Tap({540 + 192 + 120, 960});
    EXPECT_EQ(clicks, 1);
}
