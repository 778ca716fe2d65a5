// The penalty kick: the goal with its keeper, the ball on the spot, and the bar with its zone.
#include "minigames/kit/level_kit.h"
#include "minigames/own_sweep/catch_ball.h"
#include "minigames/own_sweep/own_sweep_templates.h"

using namespace engine;
using namespace level_kit;

namespace {
// Centre of the net, which spans y 0.3 to 2.2, so the aim points at 1.7 and 0.75 both fall inside
// it.
constexpr float kGoalY = 1.25f;
// The bar, zone, pointer and boundaries share this height. The distance CheckWinLose measures in
// the plane is therefore purely horizontal; moving one of them off the line would shrink the
// winning range.
constexpr float kBarY = -3.1f;

// Builds both poses from one paint, upright and stretched out, so the colours stay the same when
// KickBall swaps the sprite.
Paint Keeper(bool diving) {
    return Paint{.kind = ShapeKind::RoundedRectangle,
                 .size = diving ? Vec2{1.3f, 0.6f} : Vec2{0.7f, 1.2f},
                 .fill = Color::Hex("#F77F00"),
                 .outline = Color::Hex("#9D0208"),
                 .outlineWidth = 0.05f,
                 .cornerRadius = 0.25f,
                 .label = diving ? "<  1  " : "1",
                 .labelColor = Color::White()};
}
}  // namespace

PrefabRef CatchBallTemplate() {
    return MakePrefab("CatchBall", [](GameObject& root) {
        LevelController* lc =
            SetUpLevel(root, TypeMiniGame::Lv19, {TypeDifficulty::Level1, TypePos::Right, 1.3f},
                       Color::Hex("#74C69D"), "Kick when the pointer is in the zone!");
        Transform* r = root.transform();
        Draw("Net", r, {0, kGoalY, 0},
             Paint{.size = {4.4f, 1.9f},
                   .fill = Color(1, 1, 1, 0.25f),
                   .outline = Color::White(),
                   .outlineWidth = 0.1f},
             kScenery);
        Draw("Spot", r, {0, -1.6f, 0},
             Paint{.kind = ShapeKind::Ellipse, .size = {0.4f, 0.15f}, .fill = Color::White()},
             kScenery);
        auto* game = Node("Kick", r, {0, 0, 0})->gameObject()->AddComponent<CatchBall>();
        // CatchBall ignores taps without a level controller, and it also takes its difficulty
        // steps from here.
        game->levelController = lc;
        // The shots go high in the corners; the two low points are only the keeper's.
        for (Vec3 p : {Vec3{-1.5f, 1.7f, 0}, Vec3{1.5f, 1.7f, 0}, Vec3{-1.6f, 0.75f, 0},
                       Vec3{1.6f, 0.75f, 0}})
            game->posAim.push_back(Node("PosAim", r, p));
        // Stands at x 0, between the left and right aim points, because KickBall compares their x
        // with the keeper's to choose the side of the dive.
        Transform* keeper = Node("GoalLiar", r, {0, kGoalY - 0.2f, 0});
        keeper->gameObject()->AddComponent<SpriteRenderer>()->SetSprite(MakeSprite(Keeper(false)));
        keeper->GetComponent<SpriteRenderer>()->SetSortingOrder(kProps);
        game->goalLiar = keeper;
        game->spriteCatchBall = MakeSprite(Keeper(true));
        // An empty parent carries the ball's two drawings, so moving and scaling this one node
        // takes the patch along.
        Transform* ball = Node("Ball", r, {0, -1.45f, 0});
        Draw("Sprite", ball, {0, 0, 0},
             Paint{.kind = ShapeKind::Circle,
                   .size = {0.6f, 0.6f},
                   .fill = Color::White(),
                   .outline = Color::Hex("#212529"),
                   .outlineWidth = 0.06f},
             kMover + 2);
        Draw("Patch", ball, {0, 0, 0},
             Paint{.kind = ShapeKind::Polygon,
                   .size = {0.24f, 0.24f},
                   .fill = Color::Hex("#212529"),
                   .sides = 5},
             kMover + 3);
        game->ball = ball;
        // Scale the ball ends at: its 0.6 diameter looks 0.3 wide on reaching the goal.
        game->scale = 0.5f;
        game->speedShoot = 0.6f;

        Draw(
            "Bar", r, {0, kBarY, 0},
            Paint{.kind = ShapeKind::Capsule, .size = {4.2f, 0.35f}, .fill = Color::Hex("#F8F9FA")},
            kProps);
        Transform* zone = Node("AreaPoint", r, {0, kBarY, 0});
        Draw("Sprite", zone, {0, 0, 0}, Paint{.size = {0.6f, 0.35f}, .fill = Color::Hex("#06D6A0")},
             kProps + 1);
        // The same node is the centre of the win test and the thing InitAttribute moves, so the
        // test follows the zone when a step shifts it.
        game->areaPoint = zone;
        game->targetObje = zone;
        // Order matters: InitAttribute reads entry 0 for a Left start and entry 1 for a Right one.
        // A Right start puts the pointer at 1.9 and the zone at 0.9, leaving 1.0 between them.
        game->posChecksDifficulyLvl = {Node("PosLeft", r, {-1.0f, kBarY, 0}),
                                       Node("PosRight", r, {0.9f, kBarY, 0})};
        // Half the zone's drawn width of 0.6, so the tap wins exactly while the pointer's centre
        // is over the green. Change the two together.
        game->distanceMatch = 0.3f;
        Transform* pointer = Node("BarPoint", r, {-1.9f, kBarY, 0});
        // The arrow is raised within its node; the node itself stays on the bar's line, and that
        // is the point being measured.
        auto* arrow = Draw(
            "Sprite", pointer, {0, 0.35f, 0},
            Paint{
                .kind = ShapeKind::Triangle, .size = {0.35f, 0.3f}, .fill = Color::Hex("#212529")},
            kMover, 180);
        game->barPoint = pointer;
        // The sweep is 3.8 long on a bar 4.2 wide, which leaves 0.2 at either end.
        game->boundaryLeft = Node("BoundaryLeft", r, {-1.9f, kBarY, 0});
        game->boundaryRight = Node("BoundaryRight", r, {1.9f, kBarY, 0});
        game->speedLoopVertical = 1.3f;
        game->objectDe = {Text("Shoot", r, {0, -2.45f, 0}, "SHOOT!", {2.0f, 0.45f},
                               Color::Hex("#1B4332"), kHint, 0.34f)
                              ->gameObject()};
        // These two renderers take the loss tint in DelayChangeColor.
        game->objChangeColor = {arrow, keeper->GetComponent<SpriteRenderer>()};
    });
}
