// The princess: a frog climbs a vine beside her; level with her lips it slides over for the kiss.
#include "minigames/kit/level_kit.h"
#include "minigames/tap_timing/kiss_princess.h"
#include "minigames/tap_timing/tap_timing_templates.h"

using namespace engine;
using namespace level_kit;

namespace {
constexpr float kSweepX = -1.6f;
constexpr float kPrincessX = 1.45f;
// Royal puts the lips 0.15 below the centre of the head, so a princess whose lips are at this
// height stands at kLipsY + 0.15.
constexpr float kLipsY = 0.85f;
const Color kSkin = Color::Hex("#FFD7BA");

// A crowned figure in a long dress; the face looks left.
void Royal(Transform* t, Color dress, Color hair, bool princess) {
    // All parts are placed from the centre of the head, so callers position a figure by its head.
    // The dress reaches up to -0.3, where the neck covers its tip.
    Draw("Dress", t, {0, -1.45f, 0},
         Paint{.kind = ShapeKind::Triangle,
               .size = {1.5f, 2.3f},
               .fill = dress,
               .outline = Color(dress.r * 0.7f, dress.g * 0.7f, dress.b * 0.7f, 1),
               .outlineWidth = 0.04f},
         kProps);
    Draw("Neck", t, {0, -0.35f, 0}, Paint{.size = {0.18f, 0.3f}, .fill = kSkin}, kProps + 1);
    // The long hair is one order below the head, so it shows only around and beneath the face. The
    // prince gets just the fringe.
    if (princess)
        Draw("Hair", t, {0.12f, -0.15f, 0},
             Paint{.kind = ShapeKind::Ellipse, .size = {0.8f, 1.2f}, .fill = hair}, kProps + 1);
    Draw("Head", t, {0, 0, 0},
         Paint{.kind = ShapeKind::Circle,
               .size = {0.62f, 0.62f},
               .fill = kSkin,
               .outline = Color::Hex("#E5A88A"),
               .outlineWidth = 0.02f},
         kProps + 2);
    Draw("Fringe", t, {0.05f, 0.22f, 0},
         Paint{.kind = ShapeKind::Ellipse, .size = {0.62f, 0.26f}, .fill = hair}, kProps + 3);
    Draw("Eye", t, {-0.13f, 0.04f, 0},
         Paint{.kind = ShapeKind::Circle, .size = {0.08f, 0.08f}, .fill = Color::Hex("#1D3557")},
         kProps + 3);
    Draw("Lips", t, {-0.22f, -0.15f, 0},
         Paint{.kind = ShapeKind::Ellipse, .size = {0.14f, 0.09f}, .fill = Color::Hex("#D00000")},
         kProps + 3);
    Draw("Crown", t, {0.04f, 0.42f, 0},
         Paint{.kind = ShapeKind::Star,
               .size = {0.42f, 0.34f},
               .fill = Color::Hex("#FFC300"),
               .outline = Color::Hex("#B8860B"),
               .outlineWidth = 0.02f,
               .points = 3,
               .innerRatio = 0.55f},
         kProps + 4);
}

// Draws the frog around the node's origin, which is also the point the tap is measured from.
void Frog(Transform* t) {
    const Color green = Color::Hex("#70E000"), dark = Color::Hex("#38B000");
    Draw("Body", t, {0, -0.05f, 0},
         Paint{.kind = ShapeKind::Ellipse,
               .size = {0.75f, 0.55f},
               .fill = green,
               .outline = dark,
               .outlineWidth = 0.04f},
         kMover);
    for (float x : {-0.18f, 0.18f}) {
        Draw("Eye", t, {x, 0.24f, 0},
             Paint{.kind = ShapeKind::Circle,
                   .size = {0.24f, 0.24f},
                   .fill = Color::White(),
                   .outline = dark,
                   .outlineWidth = 0.03f},
             kMover + 1);
        // The pupils sit 0.04 to the right of the eyes' centres, so the frog looks towards the
        // princess.
        Draw("Pupil", t, {x + 0.04f, 0.24f, 0},
             Paint{.kind = ShapeKind::Circle, .size = {0.1f, 0.1f}, .fill = Color::Black()},
             kMover + 2);
    }
    Draw("Smile", t, {0.05f, -0.1f, 0},
         Paint{.kind = ShapeKind::Ellipse, .size = {0.4f, 0.08f}, .fill = dark}, kMover + 1);
}
}  // namespace

PrefabRef KissPrincessTemplate() {
    return MakePrefab("KissPrincess", [](GameObject& root) {
        LevelController* lc =
            SetUpLevel(root, TypeMiniGame::Lv3, {TypeDifficulty::Level1, TypePos::Right, 1.3f},
                       Color::Hex("#FFE5EC"), "A kiss for the frog!");
        Transform* r = root.transform();
        Draw("Grass", r, {0, -3.5f, 0}, Paint{.size = {6.2f, 3.0f}, .fill = Color::Hex("#95D5B2")},
             kScenery);
        // The vine runs from -2.9 to 2.0: its foot stands in the grass, whose top is at -2.0, and
        // its tip is level with the upper end of the sweep.
        Draw(
            "Vine", r, {kSweepX, -0.45f, 0},
            Paint{.kind = ShapeKind::Capsule, .size = {0.14f, 4.9f}, .fill = Color::Hex("#2D6A4F")},
            kScenery + 1);
        // Even leaves go left and odd ones right, each tilted to match its side, at heights from
        // -2.4 up to 1.85.
        for (int i = 0; i < 6; ++i)
            Draw("Leaf", r, {kSweepX + (i % 2 ? 0.16f : -0.16f), -2.4f + 0.85f * float(i), 0},
                 Paint{.kind = ShapeKind::Ellipse,
                       .size = {0.3f, 0.16f},
                       .fill = Color::Hex("#40916C")},
                 kScenery + 2, i % 2 ? 30.0f : -30.0f);

        // The princess is the target object.
        Transform* princess = Node("Princess", r, {kPrincessX, kLipsY + 0.15f, 0});
        Royal(princess, Color::Hex("#FF70A6"), Color::Hex("#FFD670"), true);
        // The mark is a child of the princess, but its offset of -3.05 puts it on the frog's path
        // at x = -1.6, level with her lips at 1.0 - 0.15 = 0.85. The distance checked is then
        // purely vertical. If she moved sideways the mark would move with her and leave the path.
        Transform* check = Node("PosTargetCheck", princess, {kSweepX - kPrincessX, -0.15f, 0});
        Transform* posLeft = Node("PosLvlLeft", r, {kPrincessX, 0, 0});
        // Both side marks have the princess's own x, so SetPosObjs leaves her in place whichever
        // side the step names, and the check mark stays on the vine.
        Transform* posRight = Node("PosLvRight", r, {kPrincessX, 0, 0});

        // The kiss: the princess and the prince the frog became, with a heart.
        Transform* win = Node("Win", r, {0, kLipsY + 0.15f, 0});
        // The group's origin is at the height of the first princess's head, so the swap does not
        // shift her up or down. She moves 0.2 left to x = 1.25, and the prince stands at 0.5 with
        // the heart about midway between them.
        Transform* she = Node("Princess", win, {kPrincessX - 0.2f, 0, 0});
        Royal(she, Color::Hex("#FF70A6"), Color::Hex("#FFD670"), true);
        Transform* he = Node("Prince", win, {kPrincessX - 0.95f, 0, 0});
        Royal(he, Color::Hex("#3A86FF"), Color::Hex("#6F4518"), false);
        // Royal draws a face that looks left; mirroring turns the prince to the right, towards
        // her.
        he->SetLocalScale({-1, 1, 1});
        Draw("Heart", win, {kPrincessX - 0.58f, 0.75f, 0},
             Paint{.kind = ShapeKind::Polygon,
                   .size = {0.6f, 0.55f},
                   .fill = Color::Hex("#FF006E"),
                   .vertices = HeartOutline()},
             kHint);
        // Stays hidden until ShowKiss activates it.
        win->gameObject()->SetActive(false);
        ParticleSystem* fx = Burst("FxAppear", r, {kPrincessX - 0.5f, kLipsY, 0},
                                   Paint{.kind = ShapeKind::Polygon,
                                         .size = {0.25f, 0.23f},
                                         .fill = Color::Hex("#FF5D8F"),
                                         .vertices = HeartOutline()},
                                   24, kHint + 1);

        // The hint is at lip height, the height at which a tap counts.
        Transform* hint = TapHint(r, {kSweepX + 1.3f, kLipsY, 0}, Color::Hex("#FF006E"), 90);

        Transform* low = Node("BoundaryLeft", r, {kSweepX, -1.9f, 0});
        // The sweep is 3.9 units long and takes 1.3 s, about 3 units a second on average. A match
        // distance of 0.26 either way leaves a window of roughly 0.17 s on each pass.
        Transform* high = Node("BoundaryRight", r, {kSweepX, 2.0f, 0});
        // Only x is used, so the frog slides level. It stops at 0.83, where its 0.75 wide body
        // reaches 1.205, just touching the lips centred at 1.23.
        Transform* lips = Node("Target", r, {kPrincessX - 0.62f, 0, 0});
        Transform* fail = Node("TargetFail", r, {kSweepX, 0, 0});

        // The frog's picture comes first: it is the child hidden by a kiss.
        Transform* frog = Node("Frog", r, {kSweepX, 0, 0});
        Transform* look = Node("FrogLook", frog);
        Frog(look);
        // This has to come after FrogLook, because ShowKiss hides child 0.
        Transform* checkPoint = Node("ObjCheck", frog);

        auto* game = frog->gameObject()->AddComponent<KissPrincess>();
        // CheckX makes a hit take the mark's height and keep the frog's x, so the slide that
        // follows runs exactly level with the lips.
        SetUpSweep(*game, lc,
                   {.left = low,
                    .right = high,
                    .check = checkPoint,
                    .target = check,
                    .distanceMatch = 0.26f,
                    .axis = TypeRangeCheck::CheckX,
                    .speedLoop = 1.3f,
                    .speedDrop = 0.5f,
                    .hint = hint->gameObject(),
                    .targetObject = princess,
                    .targetLeft = posLeft,
                    .targetRight = posRight});
        game->target = lips;
        game->targetFail = fail;
        game->win = win->gameObject();
        game->fxAppear = fx;
        // The frog is made of several sprites, so all of them are listed; the search starts at the
        // picture, not at the whole frog.
        for (auto* sr : look->GetComponentsInChildren<SpriteRenderer>(true))
            game->objChangeColor.push_back(sr);
    });
}
