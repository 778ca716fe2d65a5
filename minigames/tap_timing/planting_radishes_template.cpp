// The seed that grows: a hand carries a seed over a field with one dug hole.
#include "engine/physics2d/physics2d.h"
#include "minigames/kit/level_kit.h"
#include "minigames/tap_timing/planting_radishes.h"
#include "minigames/tap_timing/tap_timing_templates.h"

using namespace engine;
using namespace level_kit;

namespace {
constexpr float kSweepY = 1.3f;
constexpr float kGround = -1.1f;
constexpr float kHoleX = -0.7f;

// The parts are placed around the node's origin, so scaling that node makes the radish rise out of
// the hole. Each leaf is shifted against its angle: at -30 degrees it sits at x = 0.25 and leans
// outwards to the right.
void Radish(Transform* grow) {
    const Color leaf = Color::Hex("#52B788"), leafLine = Color::Hex("#2D6A4F");
    for (float a : {-30.0f, 0.0f, 30.0f})
        Draw("Leaf", grow, {-a / 120.0f, 0.75f, 0},
             Paint{.kind = ShapeKind::Ellipse,
                   .size = {0.35f, 0.9f},
                   .fill = leaf,
                   .outline = leafLine,
                   .outlineWidth = 0.03f},
             kProps + 2, a);
    Draw("Root", grow, {0, 0.15f, 0},
         Paint{.kind = ShapeKind::Circle,
               .size = {0.75f, 0.75f},
               .fill = Color::Hex("#E63946"),
               .outline = Color::Hex("#A4161A"),
               .outlineWidth = 0.04f},
         kProps + 3);
    Draw("Shine", grow, {-0.15f, 0.28f, 0},
         Paint{.kind = ShapeKind::Ellipse, .size = {0.14f, 0.22f}, .fill = Color(1, 1, 1, 0.55f)},
         kProps + 4);
}
}  // namespace

PrefabRef PlantingRadishesTemplate() {
    return MakePrefab("PlantingRadishes", [](GameObject& root) {
        LevelController* lc =
            SetUpLevel(root, TypeMiniGame::Lv6, {TypeDifficulty::Level1, TypePos::Left, 1.6f},
                       Color::Hex("#CAF0F8"), "Plant the seed!");
        Transform* r = root.transform();
        Draw("Sun", r, {1.9f, 2.5f, 0},
             Paint{.kind = ShapeKind::Circle, .size = {0.9f, 0.9f}, .fill = Color::Hex("#FFD60A")},
             kScenery);
        // The soil is 4.0 high and centred 2.0 below kGround, so its top edge is exactly the
        // ground line. The collider has the same size and no body, which gives the falling seed a
        // fixed surface to land on.
        auto* soil = Draw("Soil", r, {0, kGround - 2.0f, 0},
                          Paint{.size = {6.2f, 4.0f}, .fill = Color::Hex("#7F5539")}, kScenery);
        soil->gameObject()->AddComponent<BoxCollider2D>()->SetSize({6.2f, 4.0f});
        Draw("Grass", r, {0, kGround - 0.05f, 0},
             Paint{.size = {6.2f, 0.18f}, .fill = Color::Hex("#74C69D")}, kScenery + 1);
        for (float x : {-2.2f, 0.6f, 1.6f})
            Draw("Radish", r, {x, kGround + 0.25f, 0},
                 Paint{.kind = ShapeKind::Ellipse,
                       .size = {0.3f, 0.55f},
                       .fill = Color::Hex("#95D5B2")},
                 kScenery + 2);

        auto* hole = Draw(
            "Hole", r, {kHoleX, kGround, 0},
            Paint{.kind = ShapeKind::Ellipse, .size = {0.8f, 0.3f}, .fill = Color::Hex("#3E2723")},
            kProps);
        Transform* grow = Node("TreeGrow", r, {kHoleX, kGround - 0.1f, 0});
        Radish(grow);
        // The radish starts as a speck and PlantingRadishes::Grow scales it to full size, so the
        // sprites above are drawn at their final size.
        grow->SetLocalScale({0.02f, 0.02f, 1});
        // The mark hangs above the hole at the sweep's height, not in the hole, so the distance
        // measured at the tap is purely horizontal.
        Transform* check = Node("PosTargetCheck", r, {kHoleX, kSweepY, 0});
        Transform* hint = TapHint(r, {kHoleX, kGround + 0.7f, 0}, Color::Hex("#EF476F"));

        Transform* left = Node("BoundaryLeft", r, {-2.0f, kSweepY, 0});
        Transform* right = Node("BoundaryRight", r, {2.0f, kSweepY, 0});

        // The seed sweeps, held from above by the hand; it falls under gravity once let go.
        Transform* seed = Node("Seed", r, {0, kSweepY, 0});
        auto* bean = Draw("Bean", seed, {0, 0, 0},
                          Paint{.kind = ShapeKind::Ellipse,
                                .size = {0.24f, 0.17f},
                                .fill = Color::Hex("#A98467"),
                                .outline = Color::Hex("#6C584C"),
                                .outlineWidth = 0.02f},
                          kProps + 1);
        auto* body = seed->gameObject()->AddComponent<Rigidbody2D>();
        // The seed has to hang in the air while it sweeps; Grow sets the gravity to 1 after a hit.
        body->SetGravityScale(0);
        body->SetFreezeRotation(true);
        // The hole is 0.4 from middle to edge. Less the seed's radius of 0.09 that leaves 0.31,
        // the match radius below, so a winning seed comes down entirely within the hole. Change
        // one of the three and the others need adjusting.
        seed->gameObject()->AddComponent<CircleCollider2D>()->SetRadius(0.09f);
        Transform* checkPoint = Node("ObjCheck", seed);
        // As a child of the seed the hand joins the sweep without a tween of its own.
        auto* hand = Draw("Hand", seed, {0, 0.4f, 0}, PinchHand(), kMover);

        // The component must sit on the seed, because Grow hands the hand sprite over to the
        // parent of its own transform, here the level's root.
        auto* game = seed->gameObject()->AddComponent<PlantingRadishes>();
        // The drop time of 0.6 is what Grow waits for the fall, plus its own 0.1, before anything
        // fades. Raising kSweepY lengthens the fall and calls for a longer time.
        SetUpSweep(*game, lc,
                   {.left = left,
                    .right = right,
                    .check = checkPoint,
                    .target = check,
                    .distanceMatch = 0.31f,
                    .axis = TypeRangeCheck::CheckY,
                    .speedLoop = 1.6f,
                    .speedDrop = 0.6f,
                    .hint = hint->gameObject()});
        game->handDrop = MakeSprite(OpenHand());
        game->holeTree = hole;
        game->treeGrow = grow;
        game->handOut = hand;
        game->bean = bean;
        game->rb = body;
        game->objChangeColor = {bean, hand};
    });
}
