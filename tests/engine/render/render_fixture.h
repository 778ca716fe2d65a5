#pragma once
// A headless engine with a main camera at z = -10 looking at the origin, and pixel helpers.
#include "engine/core/png.h"
#include "engine/render/camera.h"
#include "engine/render/screenshot.h"
#include "engine/render/shapes.h"
#include "engine/render/sprite_renderer.h"
#include "support/harness.h"

namespace render_test {

// A quarter-size capture keeps the tests quick: 270 x 480 for the 1080 x 1920 screen.
constexpr int kCapW = 270;
constexpr float kCapScale = 0.25f;

class RenderFixture : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* g = engine::GameObject::Create("Main Camera");
        g->tag = "MainCamera";
        g->transform()->SetPosition({0, 0, -10});
        cam = g->AddComponent<engine::Camera>();
        cam->SetBackgroundColor(engine::Color::Black());
    }
    engine::SpriteRenderer* Box(engine::Color c, engine::Vec3 pos, engine::Vec2 size = {1, 1},
                                int order = 0) {
        auto* g = engine::GameObject::Create("Box");
        g->transform()->SetPosition(pos);
        g->transform()->SetLocalScale({size.x, size.y, 1});
        auto* sr = g->AddComponent<engine::SpriteRenderer>();
        sr->SetSprite(engine::Sprites::Rectangle(engine::Color::White(), 100, 100));
        sr->SetColor(c);
        sr->SetSortingOrder(order);
        return sr;
    }
    engine::Image Capture() { return engine::Screenshot::Capture(kCapW); }
    // Pixel at a logical screen point of a quarter-size capture.
    static engine::ImagePixel At(const engine::Image& img, engine::Vec2 screen) {
        return engine::PixelAt(img, int(screen.x * kCapScale), int(screen.y * kCapScale));
    }
    static bool IsColor(engine::ImagePixel p, int r, int g, int b, int tol = 12) {
        return std::abs(p.r - r) <= tol && std::abs(p.g - g) <= tol && std::abs(p.b - b) <= tol;
    }
    engine::Camera* cam = nullptr;
};

}  // namespace render_test
