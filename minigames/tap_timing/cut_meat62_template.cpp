// The meat: a steak hangs from the butcher's rail; a cleaver sweeps above it.
#include <cmath>

#include "engine/physics2d/physics2d.h"
#include "engine/render/animator.h"
#include "minigames/kit/level_kit.h"
#include "minigames/tap_timing/cut_meat62.h"
#include "minigames/tap_timing/tap_timing_templates.h"

using namespace engine;
using namespace level_kit;

namespace {
// The sweep line, shared by the cleaver, its bounds and the check mark, so a tap is off the mark
// only sideways.
constexpr float kSweepY = 1.45f;  // the cleaver's edge
constexpr float kMeatY = 0.55f;
constexpr Vec2 kMeatSize{2.6f, 1.3f};
constexpr float kCutX = 0.25f;  // the marked line, from the steak's centre
constexpr float kBoardTop = -1.95f;
const Color kMeat = Color::Hex("#C1121F");
const Color kFat = Color::Hex("#FFE5D9");

// The part of the steak's ellipse left or right of the cut, in its own box (0..1, y up).
std::vector<Vec2> SteakPiece(bool leftPiece) {
    // 0.5 + 0.25 / 2.6 is about 0.596, so the left piece is the wider one.
    float c = 0.5f + kCutX / kMeatSize.x;  // the cut as a fraction of the width
    std::vector<Vec2> pts;
    const int n = 48;
    for (int i = 0; i < n; ++i) {
        // Steps of 7.5 degrees, counter-clockwise from the right end. The cut meets the outline
        // near 79 and 281 degrees, so the left piece gets the 27 points from 82.5 to 277.5 and the
        // right piece the other 21.
        float a = 2 * 3.14159265f * float(i) / float(n);
        Vec2 p{0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)};
        if (leftPiece ? p.x <= c : p.x >= c) pts.push_back(p);
    }
    // Half the height of the outline at the cut, from the circle of radius 0.5: about 0.49 here.
    // The std::max keeps the root real if the cut is moved outside the steak.
    float h = std::sqrt(std::max(0.0f, 0.25f - (c - 0.5f) * (c - 0.5f)));
    // Close along the cut, top and bottom of the line.
    if (leftPiece) {
        // The left arc runs from the top (angle 90) down to the bottom; the cut closes it.
        std::vector<Vec2> arc;
        for (Vec2 p : pts)
            arc.push_back(p);
        // The exact cut points go at both ends of the arc. Without them the edge would join the
        // nearest samples and stray from the marked line.
        arc.insert(arc.begin(), Vec2{c, 0.5f + h});
        arc.push_back({c, 0.5f - h});
        pts = arc;
    } else {
        // The right arc wraps through angle 0; start at the bottom of the cut, end at its top.
        std::vector<Vec2> lower, upper;
        // The samples come as 0 to 75 degrees and then 285 to 352.5, with a jump between.
        // Splitting them by height and taking the lower ones first gives one unbroken run from 285
        // through 0 to 75. The point at angle 0 has y = 0.5 and so begins the upper part.
        for (Vec2 p : pts)
            (p.y < 0.5f ? lower : upper).push_back(p);
        pts.clear();
        pts.push_back({c, 0.5f - h});
        for (Vec2 p : lower)
            pts.push_back(p);
        for (Vec2 p : upper)
            pts.push_back(p);
        pts.push_back({c, 0.5f + h});
    }
    // Into the piece's own box.
    float x0 = leftPiece ? 0 : c, x1 = leftPiece ? c : 1;
    // Stretches the piece's share of the width to 0..1, because the polygon is drawn at the
    // piece's own width. For the right piece 0.596 becomes 0 and 1 stays 1. Heights need no
    // change, as both pieces use the full steak height.
    for (Vec2& p : pts)
        p.x = (p.x - x0) / (x1 - x0);
    return pts;
}

Rigidbody2D* Piece(Transform* parent, bool leftPiece) {
    // In level units, unlike the fraction in SteakPiece: 0.25 + 1.3 = 1.55, which leaves 1.05 for
    // the right piece.
    float c = kCutX + kMeatSize.x / 2;  // from the steak's left end
    float w = leftPiece ? c : kMeatSize.x - c;
    // Each piece is centred on its share of the steak and moved 0.04 away from the cut. The
    // centres come to -0.565 and 0.815, so the inner edges lie at 0.21 and 0.29, on either side of
    // the line at 0.25.
    float cx = leftPiece ? -kMeatSize.x / 2 + w / 2 - 0.04f : kCutX + w / 2 + 0.04f;
    auto* sr = Draw(leftPiece ? "PieceLeft" : "PieceRight", parent, {cx, kMeatY, 0},
                    Paint{.kind = ShapeKind::Polygon,
                          .size = {w, kMeatSize.y},
                          .fill = kMeat,
                          .outline = kFat,
                          .outlineWidth = 0.08f,
                          .vertices = SteakPiece(leftPiece)},
                    kProps);
    auto* body = sr->gameObject()->AddComponent<Rigidbody2D>();
    // Kinematic bodies ignore gravity, so the pieces hang in place until MeatDrop makes them
    // dynamic.
    body->SetBodyType(RigidbodyType2D::Kinematic);
    // Smaller than the sprite, so the two boxes start about 0.2 apart and do not push each other
    // when released.
    sr->gameObject()->AddComponent<BoxCollider2D>()->SetSize({w * 0.9f, kMeatSize.y * 0.8f});
    return body;
}

AnimatorControllerPtr SlashController() {
    auto clip = MakeClip("Slash", 0.45f);
    // The streak shoots out to full length in 0.12 s, holds, and fades from 0.25 s to 0.45 s. The
    // default wait before the pieces drop is 0.4 s, so they fall as it vanishes. Both tracks refer
    // to the node named "Streak" in the template, so the names have to change together.
    clip->Scale("Streak", {{0, {1, 0.05f, 1}}, {0.12f, {1, 1, 1}}});
    clip->Fade("Streak", {{0, 1}, {0.25f, 1}, {0.45f, 0}});
    auto c = std::make_shared<AnimatorController>("CutMeat");
    c->AddState("Slash", clip);
    return c;
}
}  // namespace

PrefabRef CutMeat62Template() {
    return MakePrefab("CutMeat62", [](GameObject& root) {
        LevelController* lc =
            SetUpLevel(root, TypeMiniGame::Lv62, {TypeDifficulty::Level1, TypePos::Right, 1.3f},
                       Color::Hex("#EDEDE9"), "Cut on the line!");
        Transform* r = root.transform();
        for (int i = 0; i < 6; ++i)
            Draw("Tile", r, {-2.5f + float(i), -0.3f, 0},
                 Paint{.size = {0.97f, 4.6f},
                       .fill = Color::Hex("#F5F3F4"),
                       .outline = Color::Hex("#D3D3D3"),
                       .outlineWidth = 0.02f},
                 kScenery);
        Draw("Counter", r, {0, kBoardTop - 1.8f, 0},
             Paint{.size = {6.2f, 3.2f}, .fill = Color::Hex("#6C757D")}, kScenery);
        // Centred half its height below kBoardTop, which puts its upper face exactly there.
        auto* board = Draw("Board", r, {0, kBoardTop - 0.22f, 0},
                           Paint{.kind = ShapeKind::RoundedRectangle,
                                 .size = {4.4f, 0.44f},
                                 .fill = Color::Hex("#DDA15E"),
                                 .outline = Color::Hex("#BC6C25"),
                                 .outlineWidth = 0.04f},
                           kScenery + 1);
        // Matches the drawn board, giving the falling pieces a surface to land on.
        board->gameObject()->AddComponent<BoxCollider2D>()->SetSize({4.4f, 0.44f});
        Draw("Rail", r, {0, 2.35f, 0}, Paint{.size = {6.2f, 0.12f}, .fill = Color::Hex("#6C757D")},
             kScenery + 1);

        // The whole steak on its string; its two pieces wait behind it.
        Transform* whole = Node("Steak", r);
        // Runs from the rail to the steak's centre: 1.8 long, centred at 1.45. It hangs from the
        // root, not from the steak node, so hiding the steak does not hide it; that is why its
        // renderer is handed over separately as objHideSpriteR.
        auto* string = Draw("String", r, {0, (2.35f + kMeatY) / 2, 0},
                            Paint{.size = {0.04f, 2.35f - kMeatY}, .fill = Color::Hex("#6B705C")},
                            kScenery + 2);
        Draw("Hook", whole, {0, kMeatY + kMeatSize.y / 2 - 0.05f, 0},
             Paint{.kind = ShapeKind::Capsule, .size = {0.1f, 0.3f}, .fill = Color::Hex("#495057")},
             kProps + 3);
        Draw("Meat", whole, {0, kMeatY, 0},
             Paint{.kind = ShapeKind::Ellipse,
                   .size = kMeatSize,
                   .fill = kMeat,
                   .outline = kFat,
                   .outlineWidth = 0.09f},
             kProps + 1);
        for (float x : {-0.7f, 0.6f})
            Draw("Marbling", whole, {x, kMeatY + 0.1f, 0},
                 Paint{.kind = ShapeKind::Capsule,
                       .size = {0.5f, 0.08f},
                       .fill = Color(1, 0.85f, 0.85f, 0.7f)},
                 kProps + 2, 15);
        Draw("Bone", whole, {-0.85f, kMeatY - 0.2f, 0},
             Paint{.kind = ShapeKind::Circle,
                   .size = {0.28f, 0.28f},
                   .fill = Color::Hex("#FFF8E7"),
                   .outline = Color::Hex("#D6CCC2"),
                   .outlineWidth = 0.03f},
             kProps + 2);
        // Six dashes from y = 1.1 down to 0, all within the steak, which at the cut reaches from
        // about 1.19 to -0.09.
        for (int i = 0; i < 6; ++i)
            Draw("Dash", whole, {kCutX, kMeatY + 0.55f - 0.22f * float(i), 0},
                 Paint{.size = {0.05f, 0.12f}, .fill = Color::White()}, kProps + 3);
        // Drawn at kProps, under the steak's layers from kProps + 1 up, so the pieces are already
        // in place when the steak is hidden.
        std::vector<Ref<Rigidbody2D>> pieces = {Piece(r, true), Piece(r, false)};

        Transform* check = Node("PosTargetCheck", r, {kCutX, kSweepY, 0});
        Transform* hint =
            TapHint(r, {kCutX, kMeatY - kMeatSize.y / 2 - 0.3f, 0}, Color::Hex("#D00000"), 180);

        Transform* left = Node("BoundaryLeft", r, {-2.0f, kSweepY, 0});
        Transform* right = Node("BoundaryRight", r, {2.0f, kSweepY, 0});

        // The cleaver: its edge is the check point.
        Transform* cleaver = Node("Cleaver", r, {0, kSweepY, 0});
        // Centred 0.3 up with a height of 0.6, so the lower edge lies on the node's origin, where
        // the check point is.
        auto* blade = Draw("Blade", cleaver, {0, 0.3f, 0},
                           Paint{.kind = ShapeKind::RoundedRectangle,
                                 .size = {0.95f, 0.6f},
                                 .fill = Color::Hex("#ADB5BD"),
                                 .outline = Color::Hex("#6C757D"),
                                 .outlineWidth = 0.03f,
                                 .cornerRadius = 0.08f},
                           kMover);
        Draw("Edge", cleaver, {0, 0.03f, 0},
             Paint{.size = {0.95f, 0.06f}, .fill = Color::Hex("#E9ECEF")}, kMover + 1);
        Draw(
            "Hole", cleaver, {0.28f, 0.45f, 0},
            Paint{.kind = ShapeKind::Circle, .size = {0.14f, 0.14f}, .fill = Color::Hex("#EDEDE9")},
            kMover + 1);
        auto* handle = Draw(
            "Handle", cleaver, {-0.15f, 0.75f, 0},
            Paint{.kind = ShapeKind::Capsule, .size = {0.18f, 0.4f}, .fill = Color::Hex("#6F4518")},
            kMover);
        Transform* checkPoint = Node("ObjCheck", cleaver);
        // A child of the cleaver, so the slash appears where the blade was stopped, even when that
        // is a little beside the marked line.
        Transform* cut = Node("CutAnim", cleaver);
        // The pivot at the top makes the streak grow downwards from the edge. At full length it
        // reaches from 1.45 to -0.65, past the steak's underside at -0.1.
        Draw("Streak", cut, {0, 0, 0},
             Paint{.kind = ShapeKind::Capsule,
                   .size = {0.12f, 2.1f},
                   .fill = Color::White(),
                   .outline = Color::Hex("#CAF0F8"),
                   .outlineWidth = 0.03f,
                   .pivot = {0.5f, 1}},
             kHint);
        cut->gameObject()->AddComponent<Animator>()->SetController(SlashController());
        // Hidden until CutMeat62::MoveTarget activates it on a winning tap.
        cut->gameObject()->SetActive(false);

        auto* game = cleaver->gameObject()->AddComponent<CutMeat62>();
        SetUpSweep(*game, lc,
                   {.left = left,
                    .right = right,
                    .check = checkPoint,
                    .target = check,
                    .distanceMatch = 0.22f,
                    .axis = TypeRangeCheck::CheckY,
                    .speedLoop = 1.3f,
                    .speedDrop = 0.3f,
                    .hint = hint->gameObject()});
        game->animator = cut->gameObject();
        game->meatDrop = pieces;
        // The node holds the hook, meat, marbling, bone and dashes, so switching it off removes
        // them in one step.
        game->objHide = whole->gameObject();
        game->objHideSpriteR = string;
        game->objChangeColor = {blade, handle};
    });
}
