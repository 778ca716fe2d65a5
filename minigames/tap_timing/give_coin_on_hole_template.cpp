// The coin drop: a holder carries a coin over a board with five slots; the marked slot changes
// with each of the three steps.
#include "minigames/kit/level_kit.h"
#include "minigames/tap_timing/give_coin_on_hole.h"
#include "minigames/tap_timing/tap_timing_templates.h"

using namespace engine;
using namespace level_kit;

namespace {
constexpr float kSweepY = 1.3f;
constexpr float kSlotY = -1.6f;
// The slots are 0.8 apart, and the hints and the target mark take their x from this table, so
// moving a slot moves its marks too.
constexpr float kSlotXs[] = {-1.6f, -0.8f, 0.0f, 0.8f, 1.6f};

Paint Coin() {
    return Paint{.kind = ShapeKind::Circle,
                 .size = {0.5f, 0.5f},
                 .fill = Color::Hex("#FFC300"),
                 .outline = Color::Hex("#B8860B"),
                 .outlineWidth = 0.05f,
                 .label = "$",
                 .labelColor = Color::Hex("#8A5A00")};
}
}  // namespace

PrefabRef GiveCoinOnHoleTemplate() {
    return MakePrefab("GiveCoinOnHole", [](GameObject& root) {
        LevelController* lc =
            SetUpLevel(root, TypeMiniGame::Lv9, {TypeDifficulty::Level1, TypePos::Left, 1.8f},
                       Color::Hex("#D8F3DC"), "Drop the coin in the marked slot!");
        // Replaces the step list with three entries, which lets LastStep reach the third step.
        // GiveCoinOnHole places its target by the hints and not by the typePos given here.
        lc->difficultyLevel = {{TypeDifficulty::Level1, TypePos::Left, 1.8f},
                               {TypeDifficulty::Level2, TypePos::Right, 1.5f},
                               {TypeDifficulty::Level3, TypePos::Middle, 1.3f}};
        Transform* r = root.transform();

        Draw("Board", r, {0, kSlotY - 0.35f, 0},
             Paint{.kind = ShapeKind::RoundedRectangle,
                   .size = {4.6f, 1.7f},
                   .fill = Color::Hex("#9C6644"),
                   .outline = Color::Hex("#6F4518"),
                   .outlineWidth = 0.07f,
                   .cornerRadius = 0.2f},
             kScenery);
        // A landed coin is centred at -1.65 and spans -1.9 to -1.4. The lip's top edge is at -1.94
        // + 0.25 = -1.69 and its layer is one above the coin's, so the part below that edge looks
        // sunk into the slot. Lips are 0.78 wide, just under the spacing of 0.8, so neighbours
        // don't overlap.
        for (float x : kSlotXs) {
            Draw("Slot", r, {x, kSlotY, 0},
                 Paint{.kind = ShapeKind::Ellipse,
                       .size = {0.66f, 0.26f},
                       .fill = Color::Hex("#2B1B10")},
                 kScenery + 1);
            // The slot's front lip covers the lower half of a coin that went in.
            Draw("Lip", r, {x, kSlotY - 0.34f, 0},
                 Paint{.size = {0.78f, 0.5f}, .fill = Color::Hex("#9C6644")}, kMover + 2);
        }
        // The front reaches up to -2.15 and covers the lower edges of the lips, which end at
        // -2.19.
        Draw("Front", r, {0, kSlotY - 0.9f, 0},
             Paint{.kind = ShapeKind::RoundedRectangle,
                   .size = {4.6f, 0.7f},
                   .fill = Color::Hex("#7F5539"),
                   .cornerRadius = 0.15f},
             kMover + 3);

        // The slot under each step's hint: step 1 uses entry 0, step 2 entry 2, step 3 entry 1.
        Transform* hint0 = Node("Hint0", r, {kSlotXs[1], kSlotY + 1.1f, 0});
        Transform* hint1 = Node("Hint1", r, {kSlotXs[0], kSlotY + 1.1f, 0});
        Transform* hint2 = Node("Hint2", r, {kSlotXs[3], kSlotY + 1.1f, 0});
        // There is one visible hint; NextStep moves it to the position of the step's Hint node.
        Transform* hint = TapHint(r, {kSlotXs[1], kSlotY + 1.1f, 0}, Color::Hex("#E63946"));

        // The sweep turns 0.4 beyond the outermost slots, so the holder passes fully over each of
        // them.
        Transform* left = Node("BoundaryLeft", r, {-2.0f, kSweepY, 0});
        Transform* right = Node("BoundaryRight", r, {2.0f, kSweepY, 0});
        // Placed at the sweep height, so that it differs from the holder's check point only in x.
        Transform* target = Node("PosTargetCheck", r, {kSlotXs[1], kSweepY, 0});
        // Only the height of this node is used; the coin keeps the x at which it was dropped.
        Transform* landing = Node("PosMoveTarget", r, {0, kSlotY - 0.05f, 0});

        std::vector<Transform*> coins;
        // Each step has its own coin because landed coins stay visible in their slots. They belong
        // to the root and not to the holder, so they don't follow the sweep, and they stay hidden
        // until MoveTarget drops them.
        for (const char* name : {"Coin", "Coin1", "Coin2"}) {
            Transform* c = Node(name, r, {0, kSweepY, 0});
            Draw("Sprite", c, {0, 0, 0}, Coin(), kMover + 1);
            c->gameObject()->SetActive(false);
            coins.push_back(c);
        }

        Transform* holder = Node("Holder", r, {0, kSweepY, 0});
        Draw("Arm", holder, {0, 0.55f, 0},
             Paint{.size = {0.16f, 0.8f}, .fill = Color::Hex("#6C757D")}, kMover);
        auto* clamp = Draw("Clamp", holder, {0, 0.22f, 0},
                           Paint{.kind = ShapeKind::RoundedRectangle,
                                 .size = {0.8f, 0.24f},
                                 .fill = Color::Hex("#495057"),
                                 .cornerRadius = 0.1f},
                           kMover + 1);
        // The held coin sits at the holder's origin, where MoveTarget places the falling coin, so
        // the swap between the two isn't seen. The clamp is one layer higher and covers the coin's
        // top.
        auto* held = Draw("CoinOrigin", holder, {0, 0, 0}, Coin(), kMover);
        Transform* check = Node("ObjCheck", holder, {0, 0, 0});
        auto* game = holder->gameObject()->AddComponent<GiveCoinOnHole>();
        // The match distance of 0.22 is well below half the slot spacing, 0.4, so a tap over a
        // neighbouring slot can't count as a hit.
        SetUpSweep(*game, lc,
                   {.left = left,
                    .right = right,
                    .check = check,
                    .target = target,
                    .distanceMatch = 0.22f,
                    .axis = TypeRangeCheck::CheckY,
                    .speedLoop = 1.8f,
                    .speedDrop = 0.6f,
                    .hint = hint->gameObject()});
        game->posMoveTarget = landing;
        game->hints = {hint0, hint1, hint2};
        game->spriteCoinOrigin = held;
        game->coin = coins[0];
        game->coin1 = coins[1];
        game->coin2 = coins[2];
        game->objChangeColor = {clamp, held};
        // The name must match the child drawn for each coin above, as the result of Find is used
        // without a check.
        for (Transform* c : coins)
            game->objChangeColor.push_back(c->Find("Sprite")->GetComponent<SpriteRenderer>());
    });
}
