// The drink that fizzes: a hand holds a mint over a bottle of cola.
#include "engine/physics2d/physics2d.h"
#include "minigames/kit/level_kit.h"
#include "minigames/tap_timing/drop_candy.h"
#include "minigames/tap_timing/tap_timing_templates.h"

using namespace engine;
using namespace level_kit;

namespace {
constexpr float kSweepY = 1.5f;  // the hand above the mint stays under the title
constexpr float kTableTop = -2.6f;
// The bottle's parts and marks are placed from these heights: the body's centre lies at -2.6 + 1 =
// -1.6 and the mouth at -1.6 + 1 + 0.6 = 0 in the level.
constexpr float kBottleH = 2.0f;  // body
constexpr float kNeckH = 0.6f;
}  // namespace

PrefabRef DropCandyTemplate() {
    return MakePrefab("DropCandy", [](GameObject& root) {
        LevelController* lc =
            SetUpLevel(root, TypeMiniGame::Lv5, {TypeDifficulty::Level1, TypePos::Middle, 1.5f},
                       Color::Hex("#E9F5DB"), "Drop the mint in the cola!");
        Transform* r = root.transform();
        auto* table = Draw("Table", r, {0, kTableTop - 1.2f, 0},
                           Paint{.size = {6.2f, 2.4f}, .fill = Color::Hex("#9C6644")}, kScenery);
        // The collider has the drawn size, so a missed mint comes to rest on the visible table top
        // at -2.6.
        table->gameObject()->AddComponent<BoxCollider2D>()->SetSize({6.2f, 2.4f});
        // Unseen walls at the screen's sides: a missed mint bouncing off the bottle stays in view.
        for (float side : {-1.0f, 1.0f}) {
            // Each wall is 0.5 wide and centred 0.15 outside the edge, so its inner face lies 0.1
            // inside the screen.
            Transform* wall = Node("Wall", r, {side * (kHalfWidth + 0.15f), 0, 0});
            wall->gameObject()->AddComponent<BoxCollider2D>()->SetSize({0.5f, 2 * kHalfHeight});
        }

        // The bottle is the target object; a middle step leaves it here, short of where the hand
        // turns round, with room for its fizz on both sides.
        Transform* bottle = Node("Bottle", r, {-1.2f, kTableTop + kBottleH / 2, 0});
        const Color cola = Color::Hex("#3A1F14");
        Draw("Body", bottle, {0, 0, 0},
             Paint{.kind = ShapeKind::RoundedRectangle,
                   .size = {0.95f, kBottleH},
                   .fill = cola,
                   .outline = Color::Hex("#1E0F09"),
                   .outlineWidth = 0.04f,
                   .cornerRadius = 0.3f},
             kProps + 5);
        // The centre is lowered by 0.05 so that the neck overlaps the body: it runs from 0.95 to
        // 1.55, while the body ends at 1.
        Draw("Neck", bottle, {0, kBottleH / 2 + kNeckH / 2 - 0.05f, 0},
             Paint{.size = {0.38f, kNeckH},
                   .fill = cola,
                   .outline = Color::Hex("#1E0F09"),
                   .outlineWidth = 0.03f},
             kProps + 5);
        Draw("Cap", bottle, {0, kBottleH / 2 + kNeckH, 0},
             Paint{.size = {0.44f, 0.08f}, .fill = Color::Hex("#D62828")}, kProps + 6);
        Draw("Label", bottle, {0, -0.1f, 0},
             Paint{.size = {0.95f, 0.55f},
                   .fill = Color::Hex("#D62828"),
                   .label = "COLA",
                   .labelColor = Color::White()},
             kProps + 6);
        // The bottle's outline: body, shoulders, neck.
        auto* bottleCol = bottle->gameObject()->AddComponent<PolygonCollider2D>();
        // w and n are half the drawn widths of the body (0.95) and the neck (0.38). Change them
        // together with those sizes, or the mint will bounce off an edge the player can't see.
        const float w = 0.475f, n = 0.19f, top = kBottleH / 2 + kNeckH, sh = kBottleH / 2;
        // The points go counter-clockwise from the lower left corner. The shoulders slope from
        // (0.475, 0.85) up to (0.19, 1).
        bottleCol->SetPoints({{-w, -sh},
                              {w, -sh},
                              {w, sh - 0.15f},
                              {n, sh},
                              {n, top},
                              {-n, top},
                              {-n, sh},
                              {-w, sh - 0.15f}});
        bottleCol->SetEnabled(false);  // the candy only meets the bottle once it falls

        // The fizz: foam rising from the mouth, then a burst on top.
        const float mouth = kBottleH / 2 + kNeckH;
        // The pivot sits a tenth of the way up and is placed at the mouth, so a growing y scale
        // stretches the foam mostly upwards: at full scale 1.8 of its 2.0 height is above the
        // mouth. Its layer is behind the bottle but in front of the mint.
        auto* foam = Draw("AirBubble", bottle, {0, mouth, 0},
                          Paint{.kind = ShapeKind::Capsule,
                                .size = {0.4f, 2.0f},
                                .fill = Color::Hex("#F3E3C3"),
                                .pivot = {0.5f, 0.1f}},
                          kProps + 4);
        // The foam starts transparent and only 2.0 * 0.05 = 0.1 high, so nothing shows before the
        // fizz is played.
        foam->SetColor(Color::White().WithAlpha(0));
        foam->transform()->SetLocalScale({1, 0.05f, 1});
        auto* burst = Draw("AirBubble1", bottle, {0, mouth + 1.7f, 0},
                           Paint{.kind = ShapeKind::Ellipse,
                                 .size = {1.9f, 1.1f},
                                 .fill = Color::Hex("#FFF8E7"),
                                 .outline = Color::Hex("#E9D8A6"),
                                 .outlineWidth = 0.05f},
                           kProps + 7);
        burst->SetColor(Color::White().WithAlpha(0));
        burst->transform()->SetLocalScale({0.3f, 0.3f, 1});
        auto* fizz = bottle->gameObject()->AddComponent<AirBubbleAnim>();
        fizz->airBubble = foam->transform();
        fizz->airBubble1 = burst->transform();
        fizz->easeCurve = Ease::OutQuad;
        fizz->easeCurve1 = Ease::OutBack;
        fizz->duringTime = 0.35f;
        fizz->duringTime1 = 0.3f;

        // DropCandy uses only the height of this mark. At 1.6 - 0.35 = 1.25 in the bottle, the
        // mint ends inside the neck, which covers it because it is drawn two layers higher.
        Transform* target = Node("Target", bottle, {0, mouth - 0.35f, 0});
        // The check mark hangs at the sweep height, 1.5 - (-1.6) = 3.1 above the bottle's centre,
        // so it and the mint's check point differ only in x. As a child of the bottle it follows
        // when PlaceTargetAtBoundary moves the bottle.
        Transform* check =
            Node("PosTargetCheck", bottle, {0, kSweepY - (kTableTop + kBottleH / 2), 0});
        Transform* hint = TapHint(bottle, {0, mouth + 0.5f, 0}, Color::Hex("#EF476F"));

        // Besides bounding the sweep, these marks give the bottle its x on a left or right step.
        Transform* left = Node("BoundaryLeft", r, {-1.9f, kSweepY, 0});
        Transform* right = Node("BoundaryRight", r, {1.9f, kSweepY, 0});
        Transform* fail = Node("TargetFail", r, {0, kTableTop, 0});

        // The mint sweeps, held from above by the hand.
        Transform* mint = Node("Mint", r, {0, kSweepY, 0});
        auto* mintSprite = Draw("Sprite", mint, {0, 0, 0},
                                Paint{.kind = ShapeKind::Circle,
                                      .size = {0.32f, 0.32f},
                                      .fill = Color::White(),
                                      .outline = Color::Hex("#BFC8D0"),
                                      .outlineWidth = 0.03f},
                                kProps + 3);
        // A kinematic body keeps gravity off the mint while it is swept; MoveTarget makes it
        // dynamic on a miss.
        auto* body = mint->gameObject()->AddComponent<Rigidbody2D>();
        body->SetBodyType(RigidbodyType2D::Kinematic);
        mint->gameObject()->AddComponent<CircleCollider2D>()->SetRadius(0.16f);
        Transform* checkPoint = Node("ObjCheck", mint);
        auto* hand = Draw("Hand", mint, {0, 0.47f, 0}, PinchHand(), kMover);

        // The game sits on the mint, so transform() in DropCandy is the mint. The hand rides along
        // as its child until CheckWinLose moves it to the mint's parent.
        auto* game = mint->gameObject()->AddComponent<DropCandy>();
        // The target object has to be the bottle itself: Start may move it, and a miss looks for
        // the disabled collider on it.
        SetUpSweep(*game, lc,
                   {.left = left,
                    .right = right,
                    .check = checkPoint,
                    .target = check,
                    .distanceMatch = 0.27f,
                    .axis = TypeRangeCheck::CheckY,
                    .speedLoop = 1.5f,
                    .speedDrop = 0.3f,
                    .hint = hint->gameObject(),
                    .targetObject = bottle});
        game->target = target;
        game->targetFail = fail;
        game->handOut = hand->transform();
        game->handDropSprite = MakeSprite(OpenHand());
        game->animAction = fizz;
        game->objChangeColor = {mintSprite, hand};
    });
}
