// The boy and the axe: the boy must cross a pit to the toilet. A plank hangs over the pit; cut
// at the mark, its lower piece drops in and fills the pit flush, and the hanging rest clears his
// head. Cut too high the piece sticks out, too low the pit stays open: he stops short.
#include "engine/physics2d/physics2d.h"
#include "engine/render/animator.h"
#include "engine/render/skeleton_animation.h"
#include "engine/render/sprite_mask.h"
#include "minigames/kit/level_kit.h"
#include "minigames/tap_timing/help_the_boy.h"
#include "minigames/tap_timing/tap_timing_templates.h"

using namespace engine;
using namespace level_kit;

namespace {
constexpr float kGround = -1.6f;
constexpr float kPitFloor = -3.6f;
constexpr float kPitX = 0.3f;
constexpr float kPitW = 1.0f;
constexpr float kPlankW = 0.6f;
constexpr float kPlankTop = 2.15f;
// The plank's foot hangs 1.4 above the pit floor, which is how far the piece falls. So kCutY is
// -1.6 + 1.4 = -0.2, and a top cut at -0.2 lands at -1.6, the ground line.
constexpr float kPlankBottom = -2.2f;
// Cut here and the piece, landing on the pit floor, ends level with the ground.
constexpr float kCutY = kGround + (kPlankBottom - kPitFloor);
// Far enough from the boy that the axe never passes over what he says.
constexpr float kAxeX = -1.2f;
// The two plank copies need different orders, because Mask gives each mask a range that ends at
// its own copy's order: 9 to 10 and 10 to 11. With one shared order, each mask would uncover both
// copies.
constexpr int kStandOrder = 10;
constexpr int kDropOrder = 11;

SpritePtr AxeSprite() {
    const int w = 144, h = 80;
    auto tex = Sprites::Generate(w, h, [](int x, int y) {
        if (x >= 92 && x <= 138 && y >= 6 && y <= 74) {
            // The head widens towards its edge.
            float t = float(x - 92) / 46.0f;
            // The half height grows from 18 at x = 92 to 34 at x = 138, so the head spans y 22 to
            // 58 at the handle and 6 to 74 at the edge, which just fits the y limits tested above.
            float half = 18 + 16 * t;
            if (std::abs(float(y) - 40) <= half)
                return x > 130 ? Color::Hex("#E9ECEF") : Color::Hex("#8D99AE");
        }
        // Handle and head overlap from x = 92 to 100. The head is tested first and returns, so it
        // covers the handle there.
        if (x >= 4 && x <= 100 && y >= 33 && y <= 47) return Color::Hex("#8B5A2B");
        return Color::Clear();
    });
    tex->filterMode = FilterMode::Bilinear;
    return Sprite::Create(tex, kPixelsPerUnit);
}

AnimatorControllerPtr SpinController() {
    auto clip = MakeClip("Spin", 0.3f, WrapMode::Loop);
    // The last key, -360, looks the same as the first, so the loop restarts without a visible
    // jump.
    clip->Rotate("", {{0, {0, 0, 0}}, {0.15f, {0, 0, -180}}, {0.3f, {0, 0, -360}}});
    auto c = std::make_shared<AnimatorController>("Axe");
    c->AddState("Spin", clip);
    return c;
}

// Builds both the running and the sitting figure. The animation is registered under the same
// constant that DropRoutine plays, and the order keeps him behind the axe, which is drawn at
// kMover. The component is returned so that a caller can change its size.
SkeletonAnimation* Boy(Transform* t) {
    auto* skel = t->gameObject()->AddComponent<SkeletonAnimation>();
    skel->AddAnimation(HelpTheBoy::kRunAnimation, 0.4f);
    skel->skeleton().SetColor(Color::Hex("#F77F00"));
    skel->size = {0.6f, 1.1f};
    skel->SetSortingOrder(kMover - 2);
    return skel;
}

// Both copies share this paint and the same position, so they line up exactly and look like one
// plank until the piece falls.
Paint Plank() {
    return Paint{.size = {kPlankW, kPlankTop - kPlankBottom},
                 .fill = Color::Hex("#BC8A5F"),
                 .outline = Color::Hex("#7F5539"),
                 .outlineWidth = 0.04f};
}

// Makes a mask whose straight edge lies at the height of its own transform. Moving the transform
// is therefore all DropRoutine has to do to set the cut.
SpriteMask* Mask(const std::string& name, Transform* parent, float y, bool above, int order) {
    Transform* t = Node(name, parent);
    t->SetPosition({kPitX, y, 0});
    auto* m = t->gameObject()->AddComponent<SpriteMask>();
    // The pivot is on the bottom edge for the part above the line and on the top edge for the part
    // below it. At 2 by 8 the shape covers the 0.6 by 4.35 plank wherever the axe may cut.
    m->SetSprite(MakeSprite(Paint{.size = {2.0f, 8.0f}, .pivot = {0.5f, above ? 0.0f : 1.0f}}));
    m->SetIsCustomRangeActive(true);
    m->SetBackSortingOrder(order - 1);
    m->SetFrontSortingOrder(order);
    return m;
}
}  // namespace

PrefabRef HelpTheBoyTemplate() {
    return MakePrefab("HelpTheBoy", [](GameObject& root) {
        LevelController* lc =
            SetUpLevel(root, TypeMiniGame::Lv7, {TypeDifficulty::Level1, TypePos::Left, 1.3f},
                       Color::Hex("#D8F3DC"), "Help him reach the toilet!");
        Transform* r = root.transform();
        const Color earth = Color::Hex("#9C6644");
        // Ground on both sides of the pit, and the pit floor.
        float leftW = (kPitX - kPitW / 2) + kHalfWidth + 0.5f;
        // Each side runs from the pit's edge, at -0.2 on the left and 0.8 on the right, to half a
        // unit past kHalfWidth.
        float rightW = kHalfWidth + 0.5f - (kPitX + kPitW / 2);
        // The block is 3.6 high and centred 1.8 below kGround, so its top, and that of its
        // collider, lies exactly on the ground line.
        auto* groundL = Draw("GroundLeft", r, {kPitX - kPitW / 2 - leftW / 2, kGround - 1.8f, 0},
                             Paint{.size = {leftW, 3.6f}, .fill = earth}, kProps + 5);
        groundL->gameObject()->AddComponent<BoxCollider2D>()->SetSize({leftW, 3.6f});
        auto* groundR = Draw("GroundRight", r, {kPitX + kPitW / 2 + rightW / 2, kGround - 1.8f, 0},
                             Paint{.size = {rightW, 3.6f}, .fill = earth}, kProps + 5);
        groundR->gameObject()->AddComponent<BoxCollider2D>()->SetSize({rightW, 3.6f});
        // This is only a backdrop and has no collider, so the piece can fall through it to
        // PitFloor.
        Draw("Pit", r, {kPitX, (kGround + kPitFloor) / 2, 0},
             Paint{.size = {kPitW, kGround - kPitFloor}, .fill = Color::Hex("#3E2723")},
             kProps - 5);
        // The centre is half the height below kPitFloor, so the surface the piece lands on is at
        // -3.6, as kCutY assumes.
        auto* floor = Draw("PitFloor", r, {kPitX, kPitFloor - 0.7f, 0},
                           Paint{.size = {kPitW, 1.4f}, .fill = earth}, kProps + 5);
        floor->gameObject()->AddComponent<BoxCollider2D>()->SetSize({kPitW, 1.4f});
        Draw("Grass", groundL->transform(), {0, 1.8f, 0},
             Paint{.size = {leftW, 0.1f}, .fill = Color::Hex("#52B788")}, kProps + 6);
        Draw("Grass", groundR->transform(), {0, 1.8f, 0},
             Paint{.size = {rightW, 0.1f}, .fill = Color::Hex("#52B788")}, kProps + 6);
        // The beam the plank hangs from.
        Draw("Beam", r, {kPitX + 1.3f, kPlankTop + 0.1f, 0},
             Paint{.size = {3.2f, 0.25f}, .fill = Color::Hex("#7F5539")}, kProps + 8);
        Draw("Post", r, {2.5f, (kPlankTop + kGround) / 2, 0},
             Paint{.size = {0.25f, kPlankTop - kGround}, .fill = Color::Hex("#7F5539")},
             kProps + 1);

        // The plank, drawn twice: the hanging rest above the masks' line, the piece below it.
        Transform* stand = Node("PlankStand", r, {kPitX, 0, 0});
        auto* plankStand =
            Draw("Plank", stand, {0, (kPlankTop + kPlankBottom) / 2, 0}, Plank(), kStandOrder);
        plankStand->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
        // Both masks start at the same height, one showing what is above it and the other what is
        // below, so the plank looks whole until DropRoutine moves them to the cut.
        SpriteMask* maskStand = Mask("MaskStand", stand, kGround, true, kStandOrder);
        Transform* drop = Node("PlankDrop", r, {kPitX, 0, 0});
        auto* plankDrop =
            Draw("Plank", drop, {0, (kPlankTop + kPlankBottom) / 2, 0}, Plank(), kDropOrder);
        plankDrop->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
        SpriteMask* maskDrop = Mask("MaskDrop", drop, kGround, false, kDropOrder);
        auto* dropBody = drop->gameObject()->AddComponent<Rigidbody2D>();
        // Kinematic keeps the piece hanging against gravity until DropRoutine makes the body
        // Dynamic.
        dropBody->SetBodyType(RigidbodyType2D::Kinematic);
        // Without this the piece could tip on its narrow foot, and its top would no longer show
        // whether the pit is filled.
        dropBody->SetFreezeRotation(true);
        // The collider is a thin strip at the plank's foot, not the whole piece, so the fall is
        // 1.4 wherever the cut is. A cut at 0.3 ends with its top at -1.1, sticking out by 0.5,
        // and one at -0.7 ends at -2.1, below the ground. At 0.54 wide the strip clears the walls
        // of the 1.0 wide pit by 0.23 on each side.
        auto* foot = drop->gameObject()->AddComponent<BoxCollider2D>();
        foot->SetSize({kPlankW * 0.9f, 0.1f});
        foot->SetOffset({0, kPlankBottom + 0.05f});

        // The mark, with the hint.
        Transform* hint = Node("Hint", r);
        // The dashes are centred at x 0.1, 0.3 and 0.5, across the plank's width from 0 to 0.6.
        for (int i = 0; i < 3; ++i)
            Draw("Dash", hint, {kPitX - 0.2f + 0.2f * float(i), kCutY, 0},
                 Paint{.size = {0.12f, 0.05f}, .fill = Color::Hex("#D00000")}, kHint);
        Text("TapText", hint, {kPitX + 0.95f, kCutY, 0}, "CUT!", {1.0f, 0.45f},
             Color::Hex("#D00000"), kHint, 0.32f);

        // The boy, the toilet, and the boy at ease on it.
        Transform* boy = Node("TheBoy", r, {-2.25f, kGround, 0});
        Boy(boy);
        Text("Bubble", boy, {0.1f, 1.45f, 0}, "Hurry!", {0.9f, 0.4f}, Color::Hex("#2B2D42"), kHint,
             0.26f);
        Transform* toilet = Node("Toilet", r, {2.05f, kGround, 0});
        Draw("Tank", toilet, {0.22f, 0.75f, 0},
             Paint{.kind = ShapeKind::RoundedRectangle,
                   .size = {0.35f, 0.6f},
                   .fill = Color::White(),
                   .outline = Color::Hex("#ADB5BD"),
                   .outlineWidth = 0.03f},
             kProps + 2);
        Draw("Bowl", toilet, {0, 0.3f, 0},
             Paint{.kind = ShapeKind::RoundedRectangle,
                   .size = {0.7f, 0.55f},
                   .fill = Color::White(),
                   .outline = Color::Hex("#ADB5BD"),
                   .outlineWidth = 0.03f,
                   .cornerRadius = 0.45f},
             kProps + 3);
        Transform* sit = Node("TheBoySit", r, {2.0f, kGround + 0.3f, 0});
        auto* sitting = Boy(sit);
        sitting->size = {0.6f, 0.9f};
        Text("Phew", sit, {-0.3f, 1.3f, 0}, "Phew!", {1.2f, 0.4f}, Color::Hex("#2B2D42"), kHint,
             0.26f);
        // Hidden until Arrived swaps the running boy for this figure on a win.
        sit->gameObject()->SetActive(false);
        ParticleSystem* fx = Burst(
            "EffAppear", r, {2.0f, kGround + 0.9f, 0},
            Paint{.kind = ShapeKind::Star, .size = {0.22f, 0.22f}, .fill = Color::Hex("#FFD60A")},
            20, kHint + 1);
        Transform* toiletStop = Node("PosToilet", r, {2.0f, kGround, 0});
        // This puts him at -0.55, which is 0.35 short of the pit's edge and a little more than
        // half his width of 0.6. He covers 1.7 units in 1 s on a loss, against 4.25 units in 2 s
        // to the toilet.
        Transform* shortStop = Node("PosFailPassSoid", r, {kPitX - kPitW / 2 - 0.35f, kGround, 0});

        // The axe rides up and down; thrown, it flies into the plank.
        Transform* low = Node("BoundaryLeft", r, {kAxeX, -1.0f, 0});
        // The left and right boundaries serve as the low and high ends of a vertical sweep. It is
        // 3 units long and takes 1.3 s, about 2.3 units a second on average.
        Transform* high = Node("BoundaryRight", r, {kAxeX, 2.0f, 0});
        // The mark shares the axe's x, so the measured distance is purely the difference in
        // height.
        Transform* check = Node("PosTargetCheck", r, {kAxeX, kCutY, 0});
        // MoveTarget reads only x from this node, so the throw keeps the height at which the axe
        // was tapped. The axe's centre stops at -0.05, right at the plank's left edge.
        Transform* hit = Node("PosMoveTarget", r, {kPitX - 0.35f, 0, 0});
        Transform* axe = Node("Axe", r, {kAxeX, 0.5f, 0});
        // The picture and its spin are on a child, so turning it leaves the axe's own transform
        // and ObjCheck unrotated.
        Transform* look = Node("AxeLook", axe);
        auto* icon = look->gameObject()->AddComponent<SpriteRenderer>();
        icon->SetSprite(AxeSprite());
        icon->SetSortingOrder(kMover);
        auto* spin = look->gameObject()->AddComponent<Animator>();
        spin->SetController(SpinController());
        // The axe does not spin while it rides; MoveTarget switches the animator on for the throw.
        spin->SetEnabled(false);
        Transform* checkPoint = Node("ObjCheck", axe);

        auto* game = axe->gameObject()->AddComponent<HelpTheBoy>();
        // With CheckX a hit keeps the axe's x and takes the mark's y, so a tap up to 0.15 off is
        // still cut at exactly kCutY and the piece ends flush.
        SetUpSweep(*game, lc,
                   {.left = low,
                    .right = high,
                    .check = checkPoint,
                    .target = check,
                    .distanceMatch = 0.15f,
                    .axis = TypeRangeCheck::CheckX,
                    .speedLoop = 1.3f,
                    .speedDrop = 0.35f,
                    .hint = hint->gameObject()});
        game->maskStand = maskStand->transform();
        game->maskDrop = maskDrop->transform();
        game->posMoveTarget = hit;
        game->theBoy = boy;
        game->posToilet = toiletStop;
        game->posFailPassSoid = shortStop;
        game->timeDrop = 1.0f;
        game->axeAnim = spin;
        game->effAppear = fx;
        game->theBoySit = sit->gameObject();
        game->iconAxe = icon;
        game->objChangeColor = {plankStand, plankDrop};
    });
}
