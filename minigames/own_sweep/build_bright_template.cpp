// The chasm between two cliffs: the Swiss roll on the left, the hungry child on the right, and
// three planks that slide across the gap one after another until the bridge is laid.
#include "engine/physics2d/colliders2d.h"
#include "minigames/kit/level_kit.h"
#include "minigames/own_sweep/build_bright.h"
#include "minigames/own_sweep/own_sweep_templates.h"

using namespace engine;
using namespace level_kit;

namespace {
// The planks' top is level with this too, so the cake can roll from cliff to plank to cliff
// without a step.
constexpr float kTopY = -0.8f;  // the cliffs' top and the bridge's
constexpr float kGap = 1.5f;    // the gap runs from -kGap to +kGap
// Wider than the 1.0 between slots: planks centred at -1, 0 and 1 overlap by 0.1 and reach from
// -1.55 to 1.55, just over both edges of the gap. Three of them measure 3.3 against a gap of 3,
// which leaves the player 0.3 in all to lose.
constexpr float kPlank = 1.1f;
constexpr float kPlankHigh = 0.3f;
constexpr float kCakeRadius = 0.3f;

void Solid(GameObject* g, Vec2 size) {
    g->AddComponent<BoxCollider2D>()->SetSize(size);
}

// The two faces differ in their label alone, so changing from one to the other doesn't shift or
// resize the head.
Paint Child(bool eating) {
    return Paint{.kind = ShapeKind::Circle,
                 .size = {0.8f, 0.8f},
                 .fill = Color::Hex("#F4C7A1"),
                 .outline = Color::Hex("#C98B5E"),
                 .outlineWidth = 0.04f,
                 .label = eating ? "^o^" : "o_o",
                 .labelColor = Color::Hex("#3D2B1F"),
                 .labelSize = 0.26f};
}
}  // namespace

PrefabRef BuildBrightTemplate() {
    return MakePrefab("BuildBright", [](GameObject& root) {
        LevelController* lc =
            SetUpLevel(root, TypeMiniGame::Lv25, {TypeDifficulty::Level1, TypePos::Left, 1.0f},
                       Color::Hex("#CAF0F8"), "Lay the bridge for the cake!");
        Transform* r = root.transform();
        // The cliffs fill what the gap leaves of the screen: 2.8125 - 1.5 = 1.3125 wide and -0.8 +
        // 5 = 4.2 high, down to the bottom edge.
        const float cliffW = kHalfWidth - kGap, cliffH = kTopY + kHalfHeight;
        Draw("Chasm", r, {0, (kTopY - kHalfHeight) / 2, 0},
             Paint{.size = {2 * kGap, cliffH}, .fill = Color::Hex("#1D3557")}, kScenery);
        // The side's sign mirrors one layout about x = 0, with the cliff centres at -2.156 and
        // 2.156.
        for (float side : {-1.0f, 1.0f}) {
            auto* cliff = Draw(side < 0 ? "CliffLeft" : "CliffRight", r,
                               {side * (kGap + cliffW / 2), kTopY - cliffH / 2, 0},
                               Paint{.size = {cliffW, cliffH},
                                     .fill = Color::Hex("#8D6E63"),
                                     .outline = Color::Hex("#5D4037"),
                                     .outlineWidth = 0.05f},
                               kScenery + 1);
            // The collider has the drawn size, so the cake rests on the visible top; the grass is
            // a strip inside that height and has no collider.
            Solid(cliff->gameObject(), {cliffW, cliffH});
            Draw("Grass", r, {side * (kGap + cliffW / 2), kTopY - 0.06f, 0},
                 Paint{.size = {cliffW, 0.12f}, .fill = Color::Hex("#52B788")}, kScenery + 2);
        }
        // A wall at the right edge keeps the cake on the screen.
        Solid(Node("Wall", r, {kHalfWidth + 0.25f, 0, 0})->gameObject(), {0.5f, 2 * kHalfHeight});
        // Where the planks should lie, faintly.
        for (float x : {-1.0f, 0.0f, 1.0f})
            Draw("Slot", r, {x, kTopY - kPlankHigh / 2, 0},
                 Paint{.size = {1.0f, kPlankHigh},
                       .fill = Color(1, 1, 1, 0.12f),
                       .outline = Color(1, 1, 1, 0.5f),
                       .outlineWidth = 0.03f},
                 kScenery + 2);

        auto* game = Node("BuildBright", r, {0, 0, 0})->gameObject()->AddComponent<BuildBright>();
        game->levelController = lc;
        // Works out at -1.5 + 0.55 - 0.05 = -1, and the right mark at 1, so a plank's centre
        // sweeps exactly between the two outer slots. Just the marks' x is used by the slide.
        game->posLeft = Node("PosLeft", r, {-kGap + kPlank / 2 - 0.05f, kTopY, 0});
        game->posRight = Node("PosRight", r, {kGap - kPlank / 2 + 0.05f, kTopY, 0});
        // One second for the 2 units from mark to mark; a larger value makes the planks slower and
        // the game easier.
        game->speedTime = 1.0f;
        for (int i = 0; i < 3; ++i) {
            // Lowered by half its height, so that its top and not its centre lies at kTopY.
            Transform* plank = Node("Block" + std::to_string(i + 1), r,
                                    {-kGap + kPlank / 2, kTopY - kPlankHigh / 2, 0});
            Draw("Sprite", plank, {0, 0, 0},
                 Paint{.kind = ShapeKind::RoundedRectangle,
                       .size = {kPlank, kPlankHigh},
                       .fill = Color::Hex("#F4A261"),
                       .outline = Color::Hex("#9C6644"),
                       .outlineWidth = 0.04f,
                       .cornerRadius = 0.06f,
                       .label = std::to_string(i + 1),
                       .labelColor = Color::Hex("#6F4518"),
                       .labelSize = 0.22f},
                 kMover + i);
            auto* body = plank->gameObject()->AddComponent<Rigidbody2D>();
            // Kinematic bodies aren't pulled down by gravity or pushed by the cake, so a stopped
            // plank hangs where the tap left it and still carries the cake.
            body->SetBodyType(RigidbodyType2D::Kinematic);
            Solid(plank->gameObject(), {kPlank, kPlankHigh});
            // The later planks stay hidden until Slide brings each one in.
            plank->gameObject()->SetActive(i == 0);
            // The order in this list is the order of play, as brightCurr counts through it.
            game->blockBright.push_back(plank);
        }

        // The cake rests on the left cliff until the bridge is done; it alone reports contacts
        // with the eater's trigger.
        Transform* cake = Node("Cake", r, {-2.25f, kTopY + kCakeRadius, 0});
        // CheckEat compares this tag; without it the cake would reach the mouth and nothing would
        // be won.
        cake->gameObject()->tag = BuildBright::kCakeTag;
        Draw("Sprite", cake, {0, 0, 0},
             Paint{.kind = ShapeKind::Circle,
                   .size = {2 * kCakeRadius, 2 * kCakeRadius},
                   .fill = Color::Hex("#E9C46A"),
                   .outline = Color::Hex("#BC6C25"),
                   .outlineWidth = 0.05f},
             kMover + 5);
        Draw("Swirl", cake, {0, 0, 0},
             Paint{.kind = ShapeKind::Circle,
                   .size = {0.36f, 0.36f},
                   .fill = Color::Clear(),
                   .outline = Color::Hex("#FFF1E6"),
                   .outlineWidth = 0.07f},
             kMover + 6);
        Draw(
            "Jam", cake, {0.12f, 0.12f, 0},
            Paint{.kind = ShapeKind::Circle, .size = {0.12f, 0.12f}, .fill = Color::Hex("#D00000")},
            kMover + 7);
        // Not made kinematic like the planks, since gravity and the push have to move it. With a
        // mass of 1 the force of 200 is an acceleration of 200 units per second squared while it
        // acts.
        auto* cakeBody = cake->gameObject()->AddComponent<Rigidbody2D>();
        cakeBody->SetMass(1);
        cake->gameObject()->AddComponent<CircleCollider2D>()->SetRadius(kCakeRadius);
        // The game needs the body for the push, and CheckEat reaches the cake's object through it.
        game->cake = cakeBody;

        Transform* eater = Node("Human", r, {2.2f, kTopY + 0.95f, 0});
        Draw("Body", eater, {0, -0.55f, 0},
             Paint{.kind = ShapeKind::RoundedRectangle,
                   .size = {0.7f, 0.7f},
                   .fill = Color::Hex("#4361EE"),
                   .cornerRadius = 0.2f},
             kProps);
        auto* face = Draw("Face", eater, {0, 0.1f, 0}, Child(false), kProps + 1);
        game->human = face;
        // Drawn while the level is built, so HumanEat has only to change the sprite.
        game->humanEat = MakeSprite(Child(true));
        // The box spans x 1.8 to 2.4 and y -0.8 to 0. A cake rolling at y -0.5 with radius 0.3
        // touches it once its centre passes 1.5, the far edge of the gap, so it has to cross the
        // whole bridge.
        Transform* mouth = Node("EatTrigger", r, {2.1f, kTopY + 0.4f, 0});
        auto* trigger = mouth->gameObject()->AddComponent<BoxCollider2D>();
        trigger->SetSize({0.6f, 0.8f});
        // As a trigger it reports the cake without blocking it; a solid box would raise a
        // collision instead of OnTriggerEnter2D.
        trigger->SetIsTrigger(true);
        auto* eat = mouth->gameObject()->AddComponent<CheckEat>();
        // Both links must be set: with no controller CheckEat ignores the cake, and with no game
        // the face doesn't change.
        eat->levelController = lc;
        eat->buildBright = game;
        // Handed to the game as an object, so the tap that pushes the cake can hide arrow and word
        // together.
        game->hintObj = TapHint(r, {0, 0.4f, 0}, Color::Hex("#E63946"))->gameObject();
    });
}
