// One frame through the software renderer at 540 x 960: 500 sprites and 200 interface elements
// (images, text and buttons on an overlay canvas), layout included.
#include <benchmark/benchmark.h>

#include "engine/app/presentation.h"
#include "engine/render/camera.h"
#include "engine/render/render_service.h"
#include "engine/render/shapes.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

using namespace engine;

// Returns nothing because the objects are reached through the engine: each benchmark constructs
// its Engine, builds the scene once and then only steps it.
static void BuildScene() {
    auto* cg = GameObject::Create("Main Camera");
    cg->tag = "MainCamera";
    cg->transform()->SetPosition({0, 0, -10});
    cg->AddComponent<Camera>();
    ShapePaint shapes[3];
    shapes[0].kind = ShapeKind::Circle;
    shapes[1].kind = ShapeKind::RoundedRectangle;
    shapes[2].kind = ShapeKind::Star;
    for (int i = 0; i < 500; ++i) {
        auto* g = GameObject::Create("Sprite");
        // A grid of 25 columns and 20 rows: sprite 30 is column 5 of row 1, so x = 5 * 0.22 - 2.7
        // = -1.6 and y = 0.5 - 4.8 = -4.3.
        g->transform()->SetPosition({float(i % 25) * 0.22f - 2.7f, float(i / 25) * 0.5f - 4.8f, 0});
        g->transform()->SetLocalScale({0.5f, 0.5f, 1});
        auto* sr = g->AddComponent<SpriteRenderer>();
        // Shape, colour and sorting order cycle with periods 3, 7 and 5, so a combination comes
        // back only after 105 sprites.
        sr->SetSprite(Sprites::Shape(shapes[i % 3]));
        sr->SetColor(Color{float(i % 7) / 7, 0.5f, 1, 1});
        sr->SetSortingOrder(i % 5);
    }
    auto* root = UiObject::Create("Canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    root->AddComponent<GraphicRaycaster>();
    for (int i = 0; i < 200; ++i) {
        auto* g = UiObject::Create("Element", root->transform());
        auto* rt = UiObject::Rect(g);
        rt->SetSizeDelta({160, 60});
        // Element 199 is column 1 of row 33, so it sits at x = -255, y = 915. Rows are 55 apart
        // but 60 high, so neighbouring rows overlap by 5.
        rt->SetAnchoredPosition({float(i % 6) * 170 - 425, float(i / 6) * 55 - 900});
        // Each four elements give one text and three images, the first of them also a button: 50
        // texts, 150 images and 50 buttons.
        if (i % 4 == 3) {
            auto* t = g->AddComponent<ui::Text>();
            t->SetText("Level " + std::to_string(i));
            t->SetFontSize(36);
        } else {
            g->AddComponent<ui::Image>()->SetColor({1, 1, 1, 0.8f});
            if (i % 4 == 0) g->AddComponent<ui::Button>();
        }
    }
}

static void BM_RenderFrame500Sprites200Ui(benchmark::State& state) {
    Engine eng;
    eng.SetServiceAssembler(EnsurePresentationServices);
    BuildScene();
    auto& rs = RenderService::Get();
    rs.SetScreenSurfaceSize(540, 960);
    rs.SetRenderEveryFrame(true);
    // This frame is untimed, which keeps the first step's one-off work out of the figures.
    eng.Step();
    for (auto _ : state) {
        eng.Step();
        benchmark::DoNotOptimize(rs.screenSurface().pixels().data());
    }
}
BENCHMARK(BM_RenderFrame500Sprites200Ui)->Unit(benchmark::kMillisecond);

// The same scene stepped headless (layout and hit tests, nothing drawn).
static void BM_HeadlessFrame500Sprites200Ui(benchmark::State& state) {
    Engine eng;
    eng.SetServiceAssembler(EnsurePresentationServices);
    BuildScene();
    eng.Step();
    for (auto _ : state)
        eng.Step();
}
BENCHMARK(BM_HeadlessFrame500Sprites200Ui)->Unit(benchmark::kMillisecond);
