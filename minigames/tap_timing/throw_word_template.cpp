// The letter: an envelope rides up and down; thrown level with the mailbox slot it is posted.
#include "minigames/kit/level_kit.h"
#include "minigames/tap_timing/tap_timing_templates.h"
#include "minigames/tap_timing/throw_word.h"

using namespace engine;
using namespace level_kit;

namespace {
// The vertical line the letter rides on. The ends of the sweep, the letter and the check marker
// share it.
constexpr float kSweepX = -1.7f;
constexpr float kBoxX = 1.65f;
// The height that counts as a hit. The mailbox, the check marker and the hint are all derived from
// it, so changing it moves them together.
constexpr float kSlotY = 0.9f;
constexpr float kWallX = 0.75f;  // the wall's face (left edge)
}  // namespace

PrefabRef ThrowWordTemplate() {
    return MakePrefab("ThrowWord", [](GameObject& root) {
        LevelController* lc =
            SetUpLevel(root, TypeMiniGame::Lv2, {TypeDifficulty::Level1, TypePos::Left, 1.4f},
                       Color::Hex("#FDF0D5"), "Post the letter!");
        Transform* r = root.transform();
        Draw("Street", r, {0, -3.6f, 0}, Paint{.size = {6.2f, 2.4f}, .fill = Color::Hex("#ADB5BD")},
             kScenery);
        // The wall the mailbox hangs on.
        Draw("Wall", r, {kWallX + 1.2f, -0.3f, 0},
             Paint{.size = {2.4f, 6.4f}, .fill = Color::Hex("#BC6C25")}, kScenery);
        for (int row = 0; row < 12; ++row)
            Draw("Mortar", r, {kWallX + 1.2f, -3.3f + 0.5f * float(row), 0},
                 Paint{.size = {2.4f, 0.04f}, .fill = Color::Hex("#DDA15E")}, kScenery + 1);

        // The mailbox is the target object.
        Transform* box = Node("Mailbox", r, {kBoxX, kSlotY - 0.45f, 0});
        Draw("Box", box, {0, 0, 0},
             Paint{.kind = ShapeKind::RoundedRectangle,
                   .size = {1.5f, 2.0f},
                   .fill = Color::Hex("#D62828"),
                   .outline = Color::Hex("#8D0801"),
                   .outlineWidth = 0.05f,
                   .cornerRadius = 0.15f},
             kProps + 5);
        // The box is placed 0.45 below kSlotY and the slot 0.45 above the box's centre, so the
        // opening lands exactly at kSlotY.
        Draw("Slot", box, {0, 0.45f, 0},
             Paint{.kind = ShapeKind::RoundedRectangle,
                   .size = {1.0f, 0.34f},
                   .fill = Color::Hex("#1B1B1B"),
                   .cornerRadius = 0.4f},
             kProps + 6);
        Text("Sign", box, {0, -0.35f, 0}, "MAIL", {1.2f, 0.45f}, Color::White(), kProps + 6);
        // Lies on the letter's path and not at the box: 1.65 - 3.35 gives the world x of -1.7, and
        // the height matches the slot. The distance to the letter is then purely vertical.
        Transform* check = Node("PosTargetCheck", box, {kSweepX - kBoxX, 0.45f, 0});
        // Both places have the same x, as the mailbox hangs on the wall whichever side the step
        // starts from.
        Transform* posLeft = Node("PosLvlLeft", r, {kBoxX, 0, 0});
        Transform* posRight = Node("PosLvRight", r, {kBoxX, 0, 0});

        Transform* hint = TapHint(r, {kSweepX + 1.3f, kSlotY, 0}, Color::Hex("#2A9D8F"), 90);
        // The dashes are children of the hint, so they are shown and hidden along with it.
        for (int i = 0; i < 3; ++i)
            Draw("Dash", hint, {-0.9f + 0.22f * float(i), 0, 0},
                 Paint{.size = {0.12f, 0.05f}, .fill = Color::Hex("#2A9D8F")}, kHint);

        // The sweep is vertical, so its lower end is passed on as the left boundary and its upper
        // end as the right one. The slot at 0.9 lies between them.
        Transform* low = Node("BoundaryLeft", r, {kSweepX, -2.1f, 0});
        Transform* high = Node("BoundaryRight", r, {kSweepX, 2.05f, 0});
        // Only the x of this marker is read. At 1.85 the letter, 0.35 to either side, spans 1.5 to
        // 2.2, within the box's 0.9 to 2.4, so it ends up fully hidden.
        Transform* in = Node("Target", r, {kBoxX + 0.2f, 0, 0});
        // The letter's right edge stops at 0.39 + 0.35 = 0.74, just short of the wall's face at
        // 0.75, so a miss seems to hit the wall and not sink into it.
        Transform* wall = Node("TargetFail", r, {kWallX - 0.36f, 0, 0});

        Transform* letter = Node("Letter", r, {kSweepX, 0, 0});
        // The letter's parts are sorted at +2 to +4, below the mailbox at +5, so a posted letter
        // slides behind the box's front and vanishes.
        auto* env = Draw("Envelope", letter, {0, 0, 0},
                         Paint{.size = {0.7f, 0.42f},
                               .fill = Color::White(),
                               .outline = Color::Hex("#8D99AE"),
                               .outlineWidth = 0.03f},
                         kProps + 2);
        // Turned by 180 the triangle points down. Its upper edge is at 0.07 + 0.13 = 0.2, just
        // under the envelope's at 0.21.
        auto* flap = Draw("Flap", letter, {0, 0.07f, 0},
                          Paint{.kind = ShapeKind::Triangle,
                                .size = {0.66f, 0.26f},
                                .fill = Color::Hex("#EDF2F4"),
                                .outline = Color::Hex("#8D99AE"),
                                .outlineWidth = 0.02f},
                          kProps + 3, 180);
        Draw("Stamp", letter, {0.24f, 0.1f, 0},
             Paint{.size = {0.12f, 0.14f}, .fill = Color::Hex("#E76F51")}, kProps + 4);
        Transform* checkPoint = Node("ObjCheck", letter);

        // Placed on the letter itself, because the throw moves the component's own transform.
        auto* game = letter->gameObject()->AddComponent<ThrowWord>();
        SetUpSweep(*game, lc,
                   {.left = low,
                    .right = high,
                    .check = checkPoint,
                    .target = check,
                    .distanceMatch = 0.25f,
                    .axis = TypeRangeCheck::CheckX,
                    .speedLoop = 1.4f,
                    .speedDrop = 0.35f,
                    .hint = hint->gameObject(),
                    .targetObject = box,
                    .targetLeft = posLeft,
                    .targetRight = posRight});
        game->target = in;
        game->targetFail = wall;
        // Replaces the linear default: the letter leaves fast and slows down as it arrives.
        game->easeDrop = Ease::OutQuad;
        game->objChangeColor = {env, flap};
    });
}
