/*
 * Builds the common scene for the interface tests: a root canvas with a scaler and a raycaster,
 * made anew in each set-up. Panels and buttons are placed in canvas units measured from the
 * centre, and Screen turns the same coordinates into pointer positions, so a test can draw and tap
 * with one set of numbers. Base set-up has to come first, and the helpers need the root it is
 * followed by.
 */
#pragma once
// A headless engine with one overlay canvas (scaled for 1080 x 1920, with a raycaster).
#include "engine/events/event_system.h"
#include "engine/render/screenshot.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "support/harness.h"

namespace ui_test {

class UiFixture : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = engine::UiObject::Create("Canvas");
        canvas = root->AddComponent<engine::Canvas>();
        root->AddComponent<engine::CanvasScaler>();
        root->AddComponent<engine::GraphicRaycaster>();
    }
    // An image centred at an anchored position (canvas centre = 0, 0).
    engine::ui::Image* Panel(const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                             engine::Color c = engine::Color::White(),
                             engine::Transform* parent = nullptr) {
        auto* g = engine::UiObject::Create(name, parent ? parent : root->transform());
        auto* rt = engine::UiObject::Rect(g);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        auto* img = g->AddComponent<engine::ui::Image>();
        img->SetColor(c);
        return img;
    }
    engine::ui::Button* MakeButton(const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                                   int* clicks) {
        auto* img = Panel(name, pos, size);
        auto* b = img->gameObject()->AddComponent<engine::ui::Button>();
        // The listener keeps the caller's pointer, so the counter must outlive any click on the
        // button.
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
    // Canvas centre on the logical screen.
    static engine::Vec2 Screen(engine::Vec2 canvasPos) {
        // Adds half of 1080 x 1920, so {200, 0} becomes {740, 960}. This holds while the canvas
        // scale is 1 and the screen keeps that size.
        return {540 + canvasPos.x, 960 + canvasPos.y};
    }

    engine::GameObject* root = nullptr;
    engine::Canvas* canvas = nullptr;
};

}  // namespace ui_test
