// The saw and the plank, and the knife and the loaf: the piece is drawn twice, each copy shown
// only on its side of a mask edge that the cut moves to the cut point.
#include "engine/render/sprite_mask.h"
#include "minigames/kit/level_kit.h"
#include "minigames/kit/world_text.h"
#include "minigames/own_sweep/cut_bread.h"
#include "minigames/own_sweep/own_sweep_templates.h"

using namespace engine;
using namespace level_kit;

namespace {

// Plain pointers to nodes that already hang under the level root. It only carries them from
// BuildSplit to SetUpHalf.
struct Split {
    Transform* left;
    Transform* right;
    Transform* maskLeft;
    Transform* maskRight;
    Transform* limitLeft;
    Transform* limitRight;
};

// One copy of the piece masked to one side of its mask's edge; `keepLeft` shows the part left of
// the edge. Each copy has its own sorting order, so each mask only shapes its own copy.
Transform* MaskedPiece(const char* name, Transform* parent, float y, const Paint& piece,
                       bool keepLeft, int order, Transform*& mask) {
    Transform* root = Node(name, parent, {0, y, 0});
    auto* sr = Draw("Sprite", root, {0, 0, 0}, piece, order);
    sr->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    // The mask's edge starts at the far end, so the whole piece shows until the cut.
    const float half = piece.size.x / 2;
    // The left copy's mask starts at the piece's right end and the right copy's at its left end.
    // For the 4-unit plank that is x 2 and x -2. As a child of the piece, the mask travels with it
    // after the cut, so the cut edge stays put on the wood.
    Transform* m =
        Node(keepLeft ? "MaskCutLeft" : "MaskCutRight", root, {keepLeft ? half : -half, 0, 0});
    auto* sm = m->gameObject()->AddComponent<SpriteMask>();
    // The pivot lies on the cutting edge, so setting the node's x sets the edge. At 8 units wide,
    // the plank's left mask first covers -6 to 2, the whole plank; moved to a cut at 0.5 it covers
    // -7.5 to 0.5 and hides the rest. The extra unit of height leaves 0.5 above and below.
    sm->SetSprite(
        MakeSprite(Paint{.size = {8, piece.size.y + 1}, .pivot = {keepLeft ? 1.0f : 0.0f, 0.5f}}));
    // The range takes in a single sorting order. Anything added to a copy must use that copy's
    // order and be visible inside the mask, or it will not be trimmed at the cut.
    sm->SetIsCustomRangeActive(true);
    sm->SetBackSortingOrder(order - 1);
    sm->SetFrontSortingOrder(order);
    mask = m;
    return root;
}

// Both copies lie at the same spot on neighbouring sorting orders, which is what keeps their two
// mask ranges from overlapping.
Split BuildSplit(Transform* r, float y, const Paint& piece) {
    Split s{};
    s.left = MaskedPiece("BarWoodLeft", r, y, piece, true, kProps, s.maskLeft);
    s.right = MaskedPiece("BarWoodRight", r, y, piece, false, kProps + 1, s.maskRight);
    // The limits hang under the level root, not under the pieces, so they mark the uncut ends
    // however the pieces move. CalculateDistance measures the left share from this one.
    s.limitLeft = Node("PosWoodLeftLimit", r, {-piece.size.x / 2, y, 0});
    s.limitRight = Node("PosWoodRightLimit", r, {piece.size.x / 2, y, 0});
    return s;
}

// Wires what both games share; `half` is the controller on the swept object.
void SetUpHalf(HalfChallenge& half, LevelController* lc, Transform* r, const Split& s, float sweepY,
               float y, float sweepHalf) {
    half.levelController = lc;
    // The controller sweeps its own object, so it must be added to the node that is to move, with
    // the blade below it.
    half.objMove = half.transform();
    half.boundaryLeft = Node("BoundaryLeft", r, {-sweepHalf, sweepY, 0});
    half.boundaryRight = Node("BoundaryRight", r, {sweepHalf, sweepY, 0});
    // The pieces are centred on x 0, so this is their exact middle. CheckMatch reads only its x.
    half.posMatch = Node("PosMatch", r, {0, y, 0});
    half.maskCutLeft = s.maskLeft;
    half.maskCutRight = s.maskRight;
    half.barWoodLeft = s.left;
    half.barWoodRight = s.right;
    // The pivots start at the middle merely as a place to be; CutAndSplit moves them to the cut
    // before it hangs the pieces on them.
    half.posWoodLeft = Node("PosWoodLeft", r, {0, y, 0});
    half.posWoodRight = Node("PosWoodRight", r, {0, y, 0});
    half.posWoodLeftLimit = s.limitLeft;
    half.posWoodRightLimit = s.limitRight;
    half.hint = TapHint(r, {0, y + 0.95f, 0}, Color::Hex("#E63946"), 0, "MIDDLE")->gameObject();
    half.txtRequire = Text("Require", r, {0, kPlayTop - 0.35f, 0}, "50 : 50", {2.4f, 0.5f},
                           Color::Hex("#2B2D42"), kTitle, 0.42f)
                          ->gameObject();
}

// Built inactive, so no share is visible before the cut. The first text has the same two decimals
// as FormatShare.
TextMesh* Share(const char* name, Transform* r, Vec3 at) {
    TextMesh* t = level_kit::WorldText(name, r, at, "0.00", 0.42f, Color::Hex("#1D3557"), kHint);
    t->gameObject()->SetActive(false);
    return t;
}

// The width also sets the limits, at -2 and 2, and the starting places of the masks, since
// BuildSplit takes them all from this paint.
Paint Plank() {
    return Paint{.kind = ShapeKind::RoundedRectangle,
                 .size = {4.0f, 0.55f},
                 .fill = Color::Hex("#DDA15E"),
                 .outline = Color::Hex("#9C6644"),
                 .outlineWidth = 0.05f,
                 .cornerRadius = 0.08f};
}

// At 3.4 wide the loaf's limits are -1.7 and 1.7, so a cut 0.17 off the middle shifts the shares
// by 5 points.
Paint Loaf() {
    return Paint{.kind = ShapeKind::Capsule,
                 .size = {3.4f, 1.1f},
                 .fill = Color::Hex("#E9A03B"),
                 .outline = Color::Hex("#A0522D"),
                 .outlineWidth = 0.06f};
}
}  // namespace

PrefabRef HalfChallengeTemplate() {
    return MakePrefab("HalfChallenge", [](GameObject& root) {
        LevelController* lc =
            SetUpLevel(root, TypeMiniGame::Lv10, {TypeDifficulty::Level1, TypePos::Left, 1.6f},
                       Color::Hex("#E9F5DB"), "Saw it exactly in half!");
        Transform* r = root.transform();
        constexpr float kPlankY = -0.2f;
        // The bench's top edge is 0.28 below the plank's centre, where the plank's lower edge at
        // 0.275 rests on it. The legs reach 0.03 up into the bench, so no gap shows.
        Draw("Bench", r, {0, kPlankY - 0.43f, 0},
             Paint{.size = {5.0f, 0.3f}, .fill = Color::Hex("#6F4518")}, kScenery);
        for (float x : {-2.1f, 2.1f})
            Draw("Leg", r, {x, kPlankY - 1.5f, 0},
                 Paint{.size = {0.25f, 1.9f}, .fill = Color::Hex("#6F4518")}, kScenery);
        Split s = BuildSplit(r, kPlankY, Plank());
        // The middle mark is drawn on the plank, so it goes with the left piece.
        Draw("MiddleMark", s.left, {0, 0, 0},
             Paint{.size = {0.05f, 0.55f}, .fill = Color::Hex("#6F4518")}, kProps)
            ->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);

        // The tooth tips hang 0.62 below the saw's centre and so end 0.13 above the plank's
        // centre, already overlapping its top edge at 0.275 during the sweep.
        constexpr float kSweepY = kPlankY + 0.75f;
        Transform* saw = Node("Saw", r, {0, kSweepY, 0});
        Transform* blade = Node("Blade", saw, {0, 0, 0});
        // The teeth are spaced by their own width, which makes a row without gaps, and turned by
        // 180 degrees to point down.
        for (float x : {-0.12f, 0.0f, 0.12f})
            Draw("Tooth", blade, {x, -0.55f, 0},
                 Paint{.kind = ShapeKind::Triangle,
                       .size = {0.12f, 0.14f},
                       .fill = Color::Hex("#6C757D")},
                 kMover, 180);
        Draw("Teeth", blade, {0, -0.05f, 0},
             Paint{.kind = ShapeKind::Polygon,
                   .size = {0.5f, 1.0f},
                   .fill = Color::Hex("#ADB5BD"),
                   .outline = Color::Hex("#495057"),
                   .outlineWidth = 0.03f,
                   .vertices = {{0.2f, 0}, {0.8f, 0}, {1, 1}, {0, 1}}},
             kMover);
        Draw("Handle", saw, {0, 0.75f, 0},
             Paint{.kind = ShapeKind::RoundedRectangle,
                   .size = {0.6f, 0.45f},
                   .fill = Color::Hex("#C1121F"),
                   .cornerRadius = 0.15f},
             kMover + 1);
        auto* game = saw->gameObject()->AddComponent<HalfChallenge>();
        // The sweep stops 0.2 short of the plank's ends, so the left share can only fall between 5
        // and 95. distanceMatch keeps its default of 0.2, which makes a cut between 45 and 55 a
        // win.
        SetUpHalf(*game, lc, r, s, kSweepY, kPlankY, 1.8f);
        // The blade sits at local x 0 of the saw, so the x read for the cut is the x of the swept
        // object.
        game->handSaw = blade;
        game->speedLoopVertical = 1.6f;
        // After the cut both pieces lie one above the other, their right ends lined up.
        game->posSortleft = Node("PosSortLeft", r, {1.3f, kPlankY - 1.2f, 0});
        // The rows are 0.8 apart and the plank is 0.55 high, which leaves 0.25 between the pieces.
        game->posSortRight = Node("PosSortRight", r, {1.3f, kPlankY - 2.0f, 0});
        // Each share stands in its piece's row, 0.75 to the right of the aligned ends.
        game->txtWoodLeft = Share("TxtWoodLeft", r, {2.05f, kPlankY - 1.2f, 0});
        game->txtWoodRight = Share("TxtWoodRight", r, {2.05f, kPlankY - 2.0f, 0});
        for (Transform* piece : {s.left, s.right})
            game->objChangeColor.push_back(piece->Find("Sprite")->GetComponent<SpriteRenderer>());
    });
}

PrefabRef CutBreadTemplate() {
    return MakePrefab("CutBread", [](GameObject& root) {
        LevelController* lc =
            SetUpLevel(root, TypeMiniGame::Lv11, {TypeDifficulty::Level1, TypePos::Left, 1.4f},
                       Color::Hex("#FFF1E6"), "Slice the loaf in half!");
        Transform* r = root.transform();
        constexpr float kLoafY = -0.6f;
        Draw("Board", r, {0, kLoafY - 0.75f, 0},
             Paint{.kind = ShapeKind::RoundedRectangle,
                   .size = {5.2f, 0.4f},
                   .fill = Color::Hex("#B08968"),
                   .cornerRadius = 0.15f},
             kScenery);
        Split s = BuildSplit(r, kLoafY, Loaf());
        std::vector<SpriteRenderer*> scores;
        // Every score is drawn on both copies and trimmed by each copy's mask, so a cut through a
        // score leaves part of it on either side. The nearest ones are 0.35 from the centre, so
        // none of them marks the middle.
        for (Transform* piece : {s.left, s.right})
            for (float x : {-1.05f, -0.35f, 0.35f, 1.05f}) {
                SpriteRenderer* score = Draw("Score", piece, {x, 0.25f, 0},
                                             Paint{.kind = ShapeKind::Capsule,
                                                   .size = {0.12f, 0.45f},
                                                   .fill = Color::Hex("#C97B26")},
                                             piece == s.left ? kProps : kProps + 1);
                score->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
                scores.push_back(score);
            }

        // The blade is 1.3 high and hangs around this point, so its lowest edge passes 0.35 above
        // the loaf's top during the sweep.
        constexpr float kKnifeY = kLoafY + 1.55f;
        Transform* knifeRoot = Node("Knife", r, {0, kKnifeY, 0});
        Transform* knife = Node("Blade", knifeRoot, {0, 0, 0});
        auto* bladeSprite = Draw("Sprite", knife, {0, 0, 0},
                                 Paint{.kind = ShapeKind::Polygon,
                                       .size = {0.35f, 1.3f},
                                       .fill = Color::Hex("#DEE2E6"),
                                       .outline = Color::Hex("#6C757D"),
                                       .outlineWidth = 0.03f,
                                       .vertices = {{0, 0.35f}, {1, 0}, {1, 1}, {0, 1}}},
                                 kMover);
        Draw("Grip", knife, {0, 0.95f, 0},
             Paint{.kind = ShapeKind::RoundedRectangle,
                   .size = {0.3f, 0.7f},
                   .fill = Color::Hex("#3D2C2E"),
                   .cornerRadius = 0.1f},
             kMover + 1);
        auto* game = knifeRoot->gameObject()->AddComponent<CutBread>();
        // With a sweep of 1.5 and a loaf half of 1.7, the knife stays 0.2 inside either end of the
        // loaf.
        SetUpHalf(*game, lc, r, s, kKnifeY, kLoafY, 1.5f);
        game->handSaw = knife;
        game->knift = bladeSprite;
        game->speedLoopVertical = 1.4f;
        // With the blade's centre at this height, its lowest edge is 0.3 below the loaf's centre,
        // well inside the loaf, whose bottom is at 0.55 below.
        game->dropLengt = kLoafY + 0.35f;
        game->duringDrop = 0.5f;
        // CutAndSplit waits this long after placing the pieces on their pivots.
        game->timeForCol = 0.6f;
        game->txtWoodLeft = Share("TxtWoodLeft", r, {-1.5f, kLoafY - 1.4f, 0});
        game->txtWoodRight = Share("TxtWoodRight", r, {1.5f, kLoafY - 1.4f, 0});
        for (Transform* piece : {s.left, s.right})
            game->objChangeColor.push_back(piece->Find("Sprite")->GetComponent<SpriteRenderer>());
    });
}
