// The hand: an open hand sweeps over a kitchen table where a fly has landed.
#include "minigames/kit/level_kit.h"
#include "minigames/tap_timing/hand_catch.h"
#include "minigames/tap_timing/tap_timing_templates.h"

using namespace engine;
using namespace level_kit;

namespace {
constexpr float kSweepY = 1.45f;  // the fingertips stay under the title
constexpr float kTableTop = -1.5f;
const Color kSkin = Color::Hex("#F4C7A1");
const Color kSkinLine = Color::Hex("#C98B5E");

void OpenHand(Transform* parent) {
    Draw("Palm", parent, {0, 0, 0},
         Paint{.kind = ShapeKind::RoundedRectangle,
               .size = {0.9f, 0.8f},
               .fill = kSkin,
               .outline = kSkinLine,
               .outlineWidth = 0.03f,
               .cornerRadius = 0.35f},
         kMover);
    // Each finger's centre is 0.4 + len / 2 - 0.1, so all four start at 0.3, which is 0.1 below
    // the palm's top edge, and differ only at the tips. The longest, 0.65, ends at 0.95. They are
    // drawn one layer behind the palm, which hides their lower ends.
    const float xs[] = {-0.33f, -0.11f, 0.11f, 0.33f};
    const float len[] = {0.55f, 0.65f, 0.62f, 0.5f};
    for (int i = 0; i < 4; ++i)
        Draw("Finger", parent, {xs[i], 0.4f + len[i] / 2 - 0.1f, 0},
             Paint{.kind = ShapeKind::Capsule,
                   .size = {0.2f, len[i]},
                   .fill = kSkin,
                   .outline = kSkinLine,
                   .outlineWidth = 0.03f},
             kMover - 1);
    // The thumb's centre is 0.1 outside the palm's left edge at -0.45, and the last argument tilts
    // it, so its lower layer leaves most of it showing beside the palm.
    Draw("Thumb", parent, {-0.55f, -0.05f, 0},
         Paint{.kind = ShapeKind::Capsule,
               .size = {0.2f, 0.5f},
               .fill = kSkin,
               .outline = kSkinLine,
               .outlineWidth = 0.03f},
         kMover - 1, 40);
}

// The fist has nearly the size of the palm and almost the same centre, so the hand doesn't seem to
// jump when MoveTarget swaps the two.
void Fist(Transform* parent) {
    Draw("Fist", parent, {0, -0.05f, 0},
         Paint{.kind = ShapeKind::RoundedRectangle,
               .size = {0.95f, 0.75f},
               .fill = kSkin,
               .outline = kSkinLine,
               .outlineWidth = 0.03f,
               .cornerRadius = 0.4f},
         kMover);
    // The knuckle lines fall at x -0.22, 0 and 0.22, one layer above the fist so that they stay
    // visible.
    for (int i = 0; i < 3; ++i)
        Draw("Knuckle", parent, {-0.22f + 0.22f * float(i), -0.25f, 0},
             Paint{.kind = ShapeKind::Capsule, .size = {0.05f, 0.3f}, .fill = kSkinLine},
             kMover + 1);
}
}  // namespace

PrefabRef HandCatchTemplate() {
    return MakePrefab("HandCatch", [](GameObject& root) {
        LevelController* lc =
            SetUpLevel(root, TypeMiniGame::Lv4, {TypeDifficulty::Level1, TypePos::Middle, 1.1f},
                       Color::Hex("#FFF1E6"), "Catch the fly!");
        Transform* r = root.transform();
        // Kitchen: tiles on the wall and a wooden table.
        for (int i = 0; i < 6; ++i)
            Draw("Tile", r, {-2.5f + float(i), 0.0f, 0},
                 Paint{.size = {0.96f, 0.96f},
                       .fill = Color::Hex("#E7F0F7"),
                       .outline = Color::Hex("#C9D6DF"),
                       .outlineWidth = 0.03f},
                 kScenery);
        // The centre is half the height below kTableTop, so the upper edge lies exactly at -1.5.
        Draw("Table", r, {0, kTableTop - 1.6f, 0},
             Paint{.size = {6.2f, 3.2f}, .fill = Color::Hex("#B5835A")}, kScenery);
        // The edge strip runs from -1.63 to -1.49 and so covers the seam between wall and table.
        Draw("TableEdge", r, {0, kTableTop - 0.06f, 0},
             Paint{.size = {6.2f, 0.14f}, .fill = Color::Hex("#8C5E3C")}, kScenery + 1);

        // The fly is the target object; a middle step leaves it here, short of where the hand
        // turns round (a fly at the turn could hardly be missed).
        Transform* fly = Node("Fly", r, {1.5f, kTableTop + 0.18f, 0});
        // The wings mirror each other in both x and tilt, and their layer is below the body, which
        // covers the place where they join.
        for (float x : {-0.14f, 0.14f})
            Draw("Wing", fly, {x, 0.16f, 0},
                 Paint{.kind = ShapeKind::Ellipse,
                       .size = {0.28f, 0.36f},
                       .fill = Color(0.75f, 0.9f, 1.0f, 0.75f),
                       .outline = Color::Hex("#7FA7C0"),
                       .outlineWidth = 0.02f},
                 kProps, x < 0 ? 25.0f : -25.0f);
        // The fly's centre is at -1.32 and the body is 0.3 high, so its underside is at -1.47,
        // just above the table.
        Draw(
            "Body", fly, {0, 0, 0},
            Paint{.kind = ShapeKind::Ellipse, .size = {0.42f, 0.3f}, .fill = Color::Hex("#2B2B2B")},
            kProps + 1);
        for (float x : {-0.11f, 0.11f})
            Draw("Eye", fly, {x, 0.08f, 0},
                 Paint{.kind = ShapeKind::Circle,
                       .size = {0.13f, 0.13f},
                       .fill = Color::Hex("#D62828")},
                 kProps + 2);
        // Hangs 1.45 - (-1.32) = 2.77 above the fly, which is the sweep height, so the hand and
        // the mark differ only in x. Being a child of the fly, it moves along when a left or right
        // step puts the fly at a boundary; the hint is a child for the same reason.
        Transform* check = Node("PosTargetCheck", fly, {0, kSweepY - (kTableTop + 0.18f), 0});
        Transform* hint = TapHint(fly, {0, 0.75f, 0}, Color::Hex("#EF476F"));

        // The hand turns at -2 and 2, while the fly of a middle step waits at 1.5, so the hand
        // passes over it on the way out and again on the way back.
        Transform* left = Node("BoundaryLeft", r, {-2.0f, kSweepY, 0});
        Transform* right = Node("BoundaryRight", r, {2.0f, kSweepY, 0});
        // Only the height counts, -1.5 + 0.3 = -1.2. There the fist spans -1.625 to -0.875, which
        // takes in the fly's body from -1.47 to -1.17.
        Transform* slap = Node("PosMoveTarget", r, {0, kTableTop + 0.3f, 0});
        // A miss goes to the same height, so the hand slaps the table in both cases; it has its
        // own node because HandCatch reads a separate mark for it.
        Transform* slapFail = Node("PosMoveTargetFail", r, {0, kTableTop + 0.3f, 0});

        // Both hand shapes are children of this node, which also carries the game. The tween
        // therefore moves them together, and the swap only has to turn one off and the other on.
        Transform* handT = Node("Hand", r, {0, kSweepY, 0});
        Transform* open = Node("OpenHand", handT);
        OpenHand(open);
        Transform* closed = Node("ClosedHand", handT);
        Fist(closed);
        // The fist stays hidden through the sweep; MoveTarget shows it at the end of the slap, on
        // a hit and on a miss.
        closed->gameObject()->SetActive(false);
        // The check point is at the hand's origin, the middle of the palm, so the aim is taken
        // from there and not from the fingertips.
        Transform* checkPoint = Node("ObjCheck", handT);
        auto* game = handT->gameObject()->AddComponent<HandCatch>();
        // The match distance of 0.3 is smaller than the 0.5 between a middle step's fly and the
        // right turning point, so the hand leaves the matching range before it turns.
        SetUpSweep(*game, lc,
                   {.left = left,
                    .right = right,
                    .check = checkPoint,
                    .target = check,
                    .distanceMatch = 0.3f,
                    .axis = TypeRangeCheck::CheckY,
                    .speedLoop = 1.1f,
                    .speedDrop = 0.15f,
                    .hint = hint->gameObject(),
                    .targetObject = fly});
        game->hand = open->gameObject();
        game->handCatch = closed->gameObject();
        game->posMoveTarget = slap;
        game->posMoveTargetFail = slapFail;
        for (auto* sr : open->GetComponentsInChildren<SpriteRenderer>(true))
            game->objChangeColor.push_back(sr);
        // The argument true includes inactive objects. The closed hand is already switched off
        // here, so without it none of its sprites would be added.
        for (auto* sr : closed->GetComponentsInChildren<SpriteRenderer>(true))
            game->objChangeColor.push_back(sr);
    });
}
