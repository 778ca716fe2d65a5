// The claw machine and the teddy bear: the claw rides along the top rail, swinging on its rope.
#include "engine/physics2d/physics2d.h"
#include "minigames/kit/level_kit.h"
#include "minigames/tap_timing/tap_timing_templates.h"
#include "minigames/tap_timing/teddy_bear.h"

using namespace engine;
using namespace level_kit;

namespace {
// Shared by the rail, both ends of the sweep, the carriage and the bear's check marker. They have
// to stay level, as the rope is also lifted back to this height.
constexpr float kRailY = 2.2f;
constexpr float kBearY = -2.15f;
// The claw hangs 0.6 below the rope, so here its hub is at -1.3, just above the middle of the head
// at -2.15 + 0.72 = -1.43, and the arms reach down past the head's sides.
constexpr float kGrabRopeY = -0.7f;  // the rope's height when the claw is round the bear's head
const Color kFur = Color::Hex("#A0522D");
const Color kFurLight = Color::Hex("#DEB887");

// Draws the bear from parts placed relative to t, so moving or reparenting that one node moves the
// whole figure. The sorting steps decide what covers what: the ears at +3 lie behind the head at
// +4, and the nose and eyes at +6 lie over the muzzle at +5.
void Bear(Transform* t) {
    const Color line = Color::Hex("#6B3410");
    Draw("Body", t, {0, 0, 0},
         Paint{.kind = ShapeKind::Ellipse,
               .size = {0.95f, 1.0f},
               .fill = kFur,
               .outline = line,
               .outlineWidth = 0.03f},
         kProps + 2);
    Draw("Belly", t, {0, -0.05f, 0},
         Paint{.kind = ShapeKind::Ellipse, .size = {0.55f, 0.6f}, .fill = kFurLight}, kProps + 3);
    for (float x : {-0.27f, 0.27f})
        Draw("Ear", t, {x, 1.0f, 0},
             Paint{.kind = ShapeKind::Circle,
                   .size = {0.3f, 0.3f},
                   .fill = kFur,
                   .outline = line,
                   .outlineWidth = 0.03f},
             kProps + 3);
    Draw("Head", t, {0, 0.72f, 0},
         Paint{.kind = ShapeKind::Circle,
               .size = {0.72f, 0.72f},
               .fill = kFur,
               .outline = line,
               .outlineWidth = 0.03f},
         kProps + 4);
    Draw("Muzzle", t, {0, 0.62f, 0},
         Paint{.kind = ShapeKind::Ellipse, .size = {0.34f, 0.26f}, .fill = kFurLight}, kProps + 5);
    Draw("Nose", t, {0, 0.67f, 0},
         Paint{.kind = ShapeKind::Ellipse, .size = {0.12f, 0.08f}, .fill = Color::Black()},
         kProps + 6);
    for (float x : {-0.13f, 0.13f})
        Draw("Eye", t, {x, 0.82f, 0},
             Paint{.kind = ShapeKind::Circle, .size = {0.08f, 0.08f}, .fill = Color::Black()},
             kProps + 6);
    // A star with two points and a small inner ratio narrows in the middle, which gives the shape
    // of a bow.
    Draw("Bow", t, {0, 0.35f, 0},
         Paint{.kind = ShapeKind::Star,
               .size = {0.35f, 0.2f},
               .fill = Color::Hex("#E63946"),
               .points = 2,
               .innerRatio = 0.3f},
         kProps + 6, 90);
}

// One arm of the claw, turning about its top.
Transform* Arm(const std::string& name, Transform* hub, float x, float open) {
    // The node lies at the arm's top and the parts hang below it: the bar is centred at -0.27 and
    // 0.6 long, so it starts at 0.03 and ends at -0.57. Turning the node therefore swings the arm
    // about its upper end and not about its middle.
    Transform* arm = Node(name, hub, {x, -0.05f, 0});
    arm->SetLocalEulerAngles({0, 0, open});
    const Color steel = Color::Hex("#8D99AE");
    Draw("Bar", arm, {0, -0.27f, 0},
         Paint{.kind = ShapeKind::Capsule,
               .size = {0.09f, 0.6f},
               .fill = steel,
               .outline = Color::Hex("#4A4E69"),
               .outlineWidth = 0.02f},
         kMover + 2);
    // The tip is shifted towards the claw's centre line: an arm on the right, with x above 0, gets
    // -0.06 and one on the left 0.06, so the two tips face each other.
    Draw("Tip", arm, {x > 0 ? -0.06f : 0.06f, -0.55f, 0},
         Paint{.kind = ShapeKind::Capsule,
               .size = {0.2f, 0.08f},
               .fill = steel,
               .outline = Color::Hex("#4A4E69"),
               .outlineWidth = 0.02f},
         kMover + 2);
    return arm;
}
}  // namespace

// The builder makes the scenery first, then the bear with its markers, then the carriage with rope
// and claw, and last the game component, which needs references to nodes from all of these.
PrefabRef TeddyBearTemplate() {
    return MakePrefab("TeddyBear", [](GameObject& root) {
        LevelController* lc =
            SetUpLevel(root, TypeMiniGame::Lv8, {TypeDifficulty::Level1, TypePos::Left, 1.5f},
                       Color::Hex("#F8EDEB"), "Grab the teddy bear!", Color::White());
        Transform* r = root.transform();
        // The machine: a cabinet with a glass front, the rail at the top and the prize floor.
        const Color cabinet = Color::Hex("#7209B7");
        Draw("Cabinet", r, {0, -0.6f, 0},
             Paint{.kind = ShapeKind::RoundedRectangle,
                   .size = {5.3f, 6.4f},
                   .fill = cabinet,
                   .cornerRadius = 0.06f},
             kScenery);
        Draw("Glass", r, {0, -0.45f, 0}, Paint{.size = {4.7f, 5.4f}, .fill = Color::Hex("#CDEFFF")},
             kScenery + 1);
        Draw("Floor", r, {0, -3.05f, 0}, Paint{.size = {4.7f, 0.6f}, .fill = Color::Hex("#3C096C")},
             kProps - 1);
        // Sorted above the moving parts, at +10 against the carriage's +3, so the spare rope above
        // the rail disappears behind it.
        Draw("Header", r, {0, 3.85f, 0}, Paint{.size = {6.2f, 2.8f}, .fill = cabinet}, kMover + 10);
        Draw("Rail", r, {0, kRailY, 0}, Paint{.size = {4.7f, 0.08f}, .fill = Color::Hex("#4A4E69")},
             kMover - 5);
        const Color prizes[] = {Color::Hex("#FFBE0B"), Color::Hex("#3A86FF"),
                                Color::Hex("#FB5607"), Color::Hex("#8AC926"),
                                Color::Hex("#FF006E"), Color::Hex("#06D6A0")};
        const float px[] = {-1.9f, -1.3f, -0.6f, 0.1f, 1.5f, 2.0f};
        // The remainder lifts every other prize by 0.08, so the heights alternate between -2.5 and
        // -2.42 and the row looks loosely piled. Both arrays need an entry for each turn of the
        // loop.
        for (int i = 0; i < 6; ++i)
            Draw("Prize", r, {px[i], -2.5f + 0.08f * float(i % 2), 0},
                 Paint{.kind = ShapeKind::Circle,
                       .size = {0.55f, 0.55f},
                       .fill = prizes[i],
                       .outline = Color(0, 0, 0, 0.3f),
                       .outlineWidth = 0.03f},
                 kProps);

        // The bear is the target object, placed by the step's start side.
        Transform* bear = Node("Teddy", r, {0.7f, kBearY, 0});
        // The markers made below are children of the bear too, so they stay over it on whichever
        // side it is placed.
        Bear(bear);
        // Subtracting the bear's height turns a world height into a local one: -0.7 + 2.15 = 1.45
        // above the bear is -0.7 in the world, which is where the rope stops.
        Transform* grabAt = Node("TargerTeddy", bear, {0, kGrabRopeY - kBearY, 0});
        // Sits at the rail's height, 2.2 + 2.15 = 4.35 above the bear. The carriage's check point
        // moves at that height as well, so the distance between them is purely sideways.
        Transform* check = Node("PosTargetCheck", bear, {0, kRailY - kBearY, 0});
        Transform* hint = TapHint(bear, {0, 1.7f, 0}, Color::Hex("#F72585"));
        // The left place is to the right of the centre, at 0.7, and the right one is its mirror.
        // Both lie within the sweep's ends at -1.7 and 1.7, so the claw passes over the bear
        // either way.
        Transform* posLeft = Node("PosLvlLeft", r, {0.7f, 0, 0});
        Transform* posRight = Node("PosLvRight", r, {-0.7f, 0, 0});

        // With half the car's width of 0.8 added, the carriage reaches 1.7 + 0.4 = 2.1, still on
        // the rail, which ends at 2.35.
        Transform* left = Node("BoundaryLeft", r, {-1.7f, kRailY, 0});
        Transform* right = Node("BoundaryRight", r, {1.7f, kRailY, 0});

        // The carriage sweeps; the rope hangs from it and the claw swings on the rope's end.
        Transform* carriage = Node("Carriage", r, {0, kRailY, 0});
        auto* car = Draw("Car", carriage, {0, 0, 0},
                         Paint{.kind = ShapeKind::RoundedRectangle,
                               .size = {0.8f, 0.36f},
                               .fill = Color::Hex("#F72585"),
                               .outline = Color::Hex("#B5179E"),
                               .outlineWidth = 0.03f},
                         kMover + 3);
        Transform* checkPoint = Node("ObjCheck", carriage);
        Transform* rope = Node("LineHook", carriage);
        auto* ropeBody = rope->gameObject()->AddComponent<Rigidbody2D>();
        // Kinematic, so tweens can move the rope without gravity pulling it down, while it still
        // gives the claw's hinge a body to hang from.
        ropeBody->SetBodyType(RigidbodyType2D::Kinematic);
        // The pivot is at the line's lower end, so it runs from -0.45 up to 3.75 in the rope's own
        // space. The length allows for the descent: with the rope at -0.7 its top is at 3.05,
        // still behind the header, whose lower edge is at 2.45.
        Draw("Line", rope, {0, -0.45f, 0},
             Paint{.size = {0.05f, 4.2f}, .fill = Color::Hex("#2B2D42"), .pivot = {0.5f, 0}},
             kMover);
        Transform* claw = Node("Hook", rope, {0, -0.6f, 0});
        auto* clawBody = claw->gameObject()->AddComponent<Rigidbody2D>();
        // Lets the swing die down gradually; the pushes given by the game work against it.
        clawBody->SetAngularDrag(0.8f);
        auto* clawCol = claw->gameObject()->AddComponent<CircleCollider2D>();
        clawCol->SetRadius(0.25f);
        // As a trigger the claw passes through other bodies and is not knocked off course by them.
        clawCol->SetIsTrigger(true);
        auto* hinge = claw->gameObject()->AddComponent<HingeJoint2D>();
        hinge->SetConnectedBody(ropeBody);
        // The claw's centre is at -0.6 and the anchor 0.15 above it, so the hinge lies at -0.45,
        // exactly the lower end of the drawn rope. Moving one of these values alone would part the
        // claw from its line.
        hinge->SetAnchor({0, 0.15f});
        auto* hub = Draw(
            "Hub", claw, {0, 0, 0},
            Paint{.kind = ShapeKind::Circle, .size = {0.3f, 0.3f}, .fill = Color::Hex("#4A4E69")},
            kMover + 3);
        // The first arm opens by +25 and the second by -25, and CloseClaw turns them the opposite
        // way. Swapping the two references below would spoil the closing.
        Transform* hook1 = Arm("Hook1", claw, 0.08f, 25);
        Transform* hook2 = Arm("Hook2", claw, -0.08f, -25);

        // The component sits on the carriage, so the sweep carries the rope and claw along, while
        // the grab moves only the rope.
        auto* game = carriage->gameObject()->AddComponent<TeddyBear>();
        SetUpSweep(*game, lc,
                   {.left = left,
                    .right = right,
                    .check = checkPoint,
                    .target = check,
                    .distanceMatch = 0.21f,
                    .axis = TypeRangeCheck::CheckY,
                    .speedLoop = 1.5f,
                    .speedDrop = 0.8f,
                    .hint = hint->gameObject(),
                    .targetObject = bear,
                    .targetLeft = posLeft,
                    .targetRight = posRight});
        game->targerTeddy = grabAt;
        game->hook1 = hook1;
        game->hook2 = hook2;
        game->hookRid = clawBody;
        game->objLineHook = rope;
        // Only the car and the hub are listed for the colour change; the rope and the arms keep
        // theirs.
        game->objChangeColor = {car, hub};
    });
}
