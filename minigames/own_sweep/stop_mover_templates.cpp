// The burger on its sliding tray, and the spinning arrow with its target outline.
#include "engine/render/animation_clip.h"
#include "minigames/kit/level_kit.h"
#include "minigames/own_sweep/own_sweep_templates.h"
#include "minigames/own_sweep/perfect_burger.h"
#include "minigames/own_sweep/shape_rotate.h"

using namespace engine;
using namespace level_kit;

namespace {
// The upright arrow of the spin-stop game: its slot and its three looks share the outline.
const std::vector<Vec2> kArrow = {{0.5f, 1}, {1, 0.6f},    {0.7f, 0.6f}, {0.7f, 0},
                                  {0.3f, 0}, {0.3f, 0.6f}, {0, 0.6f}};
// One row of the burger's stack: the name goes to the node that moves and falls, the paint to the
// sprite under it.
struct Topping {
    const char* name;
    Paint paint;
};

Paint Food(ShapeKind kind, Vec2 size, const char* fill) {
    return Paint{.kind = kind, .size = size, .fill = Color::Hex(fill), .cornerRadius = 0.4f};
}
}  // namespace

PrefabRef PerfectBurgerTemplate() {
    return MakePrefab("PerfectBurger", [](GameObject& root) {
        LevelController* lc =
            SetUpLevel(root, TypeMiniGame::Lv20, {TypeDifficulty::Level1, TypePos::Left, 1.2f},
                       Color::Hex("#FFF8E7"), "Stack the burger on the bun!");
        Transform* r = root.transform();
        constexpr float kBunY = -2.0f, kTrayY = 1.4f;
        Draw(
            "Plate", r, {0, kBunY - 0.3f, 0},
            Paint{.kind = ShapeKind::Ellipse, .size = {2.6f, 0.35f}, .fill = Color::Hex("#DEE2E6")},
            kScenery);
        Draw("BottomBun", r, {0, kBunY, 0},
             Food(ShapeKind::RoundedRectangle, {1.5f, 0.4f}, "#E9A03B"), kProps);
        auto* game = Node("Burger", r, {0, 0, 0})->gameObject()->AddComponent<PerfectBurger>();
        game->levelController = lc;
        // The guide over the bun: drop inside it.
        Transform* guide = Node("Guide", r, {0, 0, 0});
        // The edges stand at the same 0.35 that rangeMatch gets below, so the guide shows the real
        // limit; change both together. They are centred on y -0.5 and 2.8 tall, reaching from -1.9
        // to 0.9.
        for (float x : {-0.35f, 0.35f})
            Draw("Edge", guide, {x, (kBunY + kTrayY) / 2 - 0.2f, 0},
                 Paint{.size = {0.04f, kTrayY - kBunY - 0.6f},
                       .fill = Color(0.9f, 0.2f, 0.2f, 0.5f)},
                 kScenery);
        // The guide is hidden when the last topping lands, so the finished burger is seen without
        // it.
        game->hideObj = guide->gameObject();
        Transform* tray = Node("Tray", r, {0, kTrayY, 0});
        // The rail hangs on the root, not on the tray, so it stays still. It reaches 2.6 to each
        // side, and the claw, 0.3 to each side of a tray that stops at 1.8, gets no further than
        // 2.1.
        Draw("Rail", r, {0, kTrayY + 0.55f, 0},
             Paint{.size = {5.2f, 0.08f}, .fill = Color::Hex("#6C757D")}, kScenery);
        Draw("Claw", tray, {0, 0.3f, 0},
             Paint{.kind = ShapeKind::RoundedRectangle,
                   .size = {0.6f, 0.35f},
                   .fill = Color::Hex("#495057"),
                   .cornerRadius = 0.15f},
             kMover);
        const Topping toppings[] = {
            {"Patty", Food(ShapeKind::RoundedRectangle, {1.5f, 0.3f}, "#6F4518")},
            {"Cheese", Food(ShapeKind::Rectangle, {1.6f, 0.14f}, "#FFD60A")},
            {"Lettuce", Food(ShapeKind::Capsule, {1.6f, 0.18f}, "#70E000")},
            {"TopBun", Food(ShapeKind::Ellipse, {1.5f, 0.6f}, "#F4A259")}};
        // Each height is the centre of a landed topping, so it depends on the thicknesses above.
        // The bun's top is at -1.8; the patty, 0.3 thick and centred on -1.65, fills -1.8 to -1.5,
        // and the cheese at -1.43 starts at -1.5. The top bun sinks 0.12 into the lettuce because
        // its underside is curved.
        const float landYs[] = {kBunY + 0.35f, kBunY + 0.57f, kBunY + 0.73f, kBunY + 1.0f};
        // All toppings wait at the same spot on the tray with just the first active. The lists of
        // toppings and landing marks are matched by index, so both are filled in the same pass.
        // The marks belong to the root, as on the tray they would move with it. Later toppings get
        // a higher drawing order and cover the earlier ones.
        for (size_t i = 0; i < std::size(toppings); ++i) {
            Transform* t = Node(toppings[i].name, tray, {0, 0, 0});
            Draw("Sprite", t, {0, 0, 0}, toppings[i].paint, kMover + 1 + int(i));
            t->gameObject()->SetActive(i == 0);
            game->listTopping.push_back(t->gameObject());
            game->posSample.push_back(Node("PosSample", r, {0, landYs[i], 0}));
        }
        game->tileMove = tray;
        game->limitMove = 1.8f;
        game->timeMove = 1.2f;
        game->rangeMatch = 0.35f;
        game->timeDrop = 0.5f;
        // The list holds the moving nodes, while the renderer sits on the child, so the name
        // looked up here must match the one drawn above.
        for (auto& t : game->listTopping)
            game->objChangeColor.push_back(
                t->transform()->Find("Sprite")->GetComponent<SpriteRenderer>());
    });
}

PrefabRef ShapeRotateTemplate() {
    return MakePrefab("ShapeRotate", [](GameObject& root) {
        LevelController* lc =
            SetUpLevel(root, TypeMiniGame::Lv21, {TypeDifficulty::Level1, TypePos::Left, 1.5f},
                       Color::Hex("#E7F5FF"), "Stop it pointing straight up!");
        Transform* r = root.transform();
        constexpr float kY = -0.3f;
        // The outline it must match: the arrow upright.
        Draw("Slot", r, {0, kY, 0},
             Paint{.kind = ShapeKind::Polygon,
                   .size = {1.6f, 2.4f},
                   .fill = Color(0.2f, 0.2f, 0.3f, 0.12f),
                   .outline = Color::Hex("#1C7ED6"),
                   .outlineWidth = 0.05f,
                   .vertices = kArrow},
             kScenery);
        Transform* spinner = Node("Shape", r, {0, kY, 0});
        // Three looks of the same arrow; one is picked per level.
        auto* pick = spinner->gameObject()->AddComponent<RandomGame>();
        // Each look is 0.1 smaller than the slot in width and height, which leaves a rim of 0.05
        // when the arrow stands upright.
        for (const char* fill : {"#F03E3E", "#37B24D", "#F59F00"}) {
            auto* look = Draw("Look", spinner, {0, 0, 0},
                              Paint{.kind = ShapeKind::Polygon,
                                    .size = {1.5f, 2.3f},
                                    .fill = Color::Hex(fill),
                                    .outline = Color::Hex("#212529"),
                                    .outlineWidth = 0.04f,
                                    .vertices = kArrow},
                              kMover);
            // Tested before the push, so the list is empty for the first look alone: that one
            // starts active and the other two hidden, in agreement with gameCur below.
            look->gameObject()->SetActive(pick->games.empty());
            pick->games.push_back(look->gameObject());
        }
        pick->gameCur = pick->games[0];
        auto clip = MakeClip("Spin", 1.5f, WrapMode::Loop);
        // One turn clockwise in 1.5 seconds, 240 degrees per second on average. The last key shows
        // the same pose as the first, so the loop has no visible jump.
        clip->Rotate("", {{0, {0, 0, 0}}, {0.75f, {0, 0, -180}}, {1.5f, {0, 0, -360}}});
        auto controller = std::make_shared<AnimatorController>("Spin");
        controller->AddState("Spin", clip);
        auto* animator = spinner->gameObject()->AddComponent<Animator>();
        animator->SetController(controller);
        auto* game = Node("Stopper", r, {0, 0, 0})->gameObject()->AddComponent<ShapeRotate>();
        game->levelController = lc;
        game->animator = animator;
        // The node that the clip turns is also the one whose angle is read, so the tap is judged
        // on what the player sees.
        game->targetCheck = spinner;
        game->differenceMatch = 0;
        // 12 degrees either way is a window of 24, about 0.1 seconds of each turn at an even 240
        // degrees per second.
        game->tolerance = 12;
        // The random pick happens later, in RandomGame's Start, so all three looks are registered,
        // hidden ones included.
        for (auto& look : pick->games)
            game->objChangeColor.push_back(look->GetComponent<SpriteRenderer>());
    });
}
