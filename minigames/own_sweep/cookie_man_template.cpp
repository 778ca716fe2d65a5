// The gingerbread man put together on the baking tray: body, head and the two arms slide in one
// at a time, each over its own track, and drop onto the faint outline of the figure.
#include "minigames/kit/level_kit.h"
#include "minigames/own_sweep/cookie_man.h"
#include "minigames/own_sweep/own_sweep_templates.h"

using namespace engine;
using namespace level_kit;

namespace {
constexpr float kTrackY = 1.6f;
// The arm posts stand at plus and minus this x; an arm comes to rest at 0.95 from the middle, so
// it slides in by 1.15 from its post.
constexpr float kArmX = 2.1f;
// Serves both as the resting height of the arms and as the height of their marks, so an arm
// stopped on its mark only has to move sideways.
constexpr float kShoulderY = -1.85f;
const Color kDough = Color::Hex("#C68642");
const Color kCrust = Color::Hex("#8B4513");
const Color kIcing = Color::White();
// Offset from the body's centre: half its 1.5 height, which centres each leg on the body's lower
// edge.
const Vec3 kLeg{0, -0.75f, 0};

struct PartSpec {
    const char* name;
    Paint paint;
    Vec3 place;     // where it sits in the figure
    MoveDir sweep;  // the axis of its track
    float legSeconds;
    // On an upright track Right means up and Left means down, since the right boundary is the top
    // one.
    TypeMoveTile first;
    Vec3 hintAt;
    float hintTurn;
};

Paint Dough(ShapeKind kind, Vec2 size) {
    return Paint{.kind = kind,
                 .size = size,
                 .fill = kDough,
                 .outline = kCrust,
                 .outlineWidth = 0.05f,
                 .cornerRadius = 0.35f};
}

Paint LegPaint() {
    return Paint{.kind = ShapeKind::Capsule,
                 .size = {0.38f, 0.7f},
                 .fill = kDough,
                 .outline = kCrust,
                 .outlineWidth = 0.05f};
}

// The faint outline the part must fill.
void Ghost(Transform* parent, Vec3 at, Paint p) {
    p.fill = Color(1, 1, 1, 0.35f);
    p.outline = Color(0.55f, 0.27f, 0.07f, 0.5f);
    Draw("Ghost", parent, at, p, kScenery + 1);
}

// The dots are given relative to the part and parented to it, so they travel with it; they are
// drawn one layer above the icon.
void Icing(Transform* part, const std::vector<Vec3>& dots, float size) {
    for (Vec3 d : dots)
        Draw("Icing", part, d,
             Paint{.kind = ShapeKind::Circle, .size = {size, size}, .fill = kIcing}, kMover + 2);
}
}  // namespace

PrefabRef CookieManTemplate() {
    return MakePrefab("CookieMan", [](GameObject& root) {
        LevelController* lc =
            SetUpLevel(root, TypeMiniGame::Lv22, {TypeDifficulty::Level1, TypePos::Left, 1.2f},
                       Color::Hex("#FFF3E0"), "Build the gingerbread man!");
        Transform* r = root.transform();
        Draw("Counter", r, {0, -4.4f, 0},
             Paint{.size = {5.6f, 1.2f}, .fill = Color::Hex("#A47148")}, kScenery);
        Draw("Tray", r, {0, -3.45f, 0},
             Paint{.kind = ShapeKind::RoundedRectangle,
                   .size = {3.4f, 0.22f},
                   .fill = Color::Hex("#ADB5BD"),
                   .outline = Color::Hex("#6C757D"),
                   .outlineWidth = 0.04f,
                   .cornerRadius = 0.1f},
             kScenery + 2);
        // The tracks: a rail over the figure for body and head, two posts beside it for the arms.
        Draw("Rail", r, {0, kTrackY, 0},
             Paint{.size = {4.6f, 0.06f}, .fill = Color::Hex("#BCA58C")}, kScenery);
        for (float x : {-kArmX, kArmX})
            Draw("Post", r, {x, -1.3f, 0},
                 Paint{.size = {0.06f, 3.6f}, .fill = Color::Hex("#BCA58C")}, kScenery);

        auto* man = Node("CookieMan", r, {0, 0, 0})->gameObject()->AddComponent<CookieMan>();
        // The parts have no controller of their own and read this one through cookieMan; without
        // it their Update ignores every tap.
        man->levelController = lc;
        man->colorComplete = Color::Hex("#5C5C5C");

        // Row order is the order of play. The body must stay first: the ghost legs use parts[0],
        // and the real legs are added at index 0.
        const PartSpec parts[] = {
            {"Body",
             Dough(ShapeKind::RoundedRectangle, {1.2f, 1.5f}),
             {0, -2.3f, 0},
             MoveDir::Horizotal,
             1.3f,
             TypeMoveTile::Right,
             {0, 0.85f, 0},
             180},
            {"Head",
             Dough(ShapeKind::Circle, {1.1f, 1.1f}),
             {0, -1.05f, 0},
             MoveDir::Horizotal,
             1.1f,
             TypeMoveTile::Left,
             {0, 0.85f, 0},
             180},
            {"ArmLeft",
             Dough(ShapeKind::Capsule, {0.9f, 0.34f}),
             {-0.95f, kShoulderY, 0},
             MoveDir::Vertical,
             1.2f,
             TypeMoveTile::Right,
             {-1.35f, kShoulderY + 0.5f, 0},
             -90},
            {"ArmRight",
             Dough(ShapeKind::Capsule, {0.9f, 0.34f}),
             {0.95f, kShoulderY, 0},
             MoveDir::Vertical,
             1.0f,
             TypeMoveTile::Left,
             {1.35f, kShoulderY + 0.5f, 0},
             90},
        };
        for (const PartSpec& s : parts)
            Ghost(r, s.place, s.paint);
        for (float x : {-0.32f, 0.32f})
            Ghost(r, parts[0].place + kLeg + Vec3{x, 0, 0}, LegPaint());

        for (size_t i = 0; i < std::size(parts); ++i) {
            const PartSpec& s = parts[i];
            const bool vertical = s.sweep == MoveDir::Vertical;
            const float armX = s.place.x < 0 ? -kArmX : kArmX;
            // The mark is the point of the track in line with the part's place: the body stops at
            // (0, 1.6) to fall to (0, -2.3), the left arm at (-2.1, -1.85) to slide to (-0.95,
            // -1.85).
            Vec3 mark = vertical ? Vec3{armX, kShoulderY, 0} : Vec3{0, kTrackY, 0};
            Vec3 start = vertical ? Vec3{armX, -2.9f, 0} : Vec3{-2.0f, kTrackY, 0};
            // A part starts at the end opposite to its first leg, so that leg covers the whole
            // track.
            if (s.first == TypeMoveTile::Left)
                start = vertical ? Vec3{armX, 0.3f, 0} : Vec3{2.0f, kTrackY, 0};
            Transform* part = Node(s.name, r, start);
            auto* icon = Draw("Icon", part, {0, 0, 0}, s.paint, kMover + 1);
            // ObjectCheckMatch::Start fades the icon up from this zero alpha.
            icon->SetColor(Color(1, 1, 1, 0));
            if (i == 0) {
                for (float x : {-0.32f, 0.32f})
                    man->objChangeColor.push_back(
                        Draw("Leg", part, kLeg + Vec3{x, 0, 0}, LegPaint(), kMover));
                Icing(part, {{0, 0.35f, 0}, {0, 0, 0}, {0, -0.35f, 0}}, 0.16f);
            }
            if (i == 1) {
                Icing(part, {{-0.2f, 0.12f, 0}, {0.2f, 0.12f, 0}}, 0.14f);
                Draw("Smile", part, {0, -0.2f, 0},
                     Paint{.kind = ShapeKind::Polygon,
                           .size = {0.4f, 0.16f},
                           .fill = kIcing,
                           .vertices = GrinOutline()},
                     kMover + 2);
            }
            auto* obj = part->gameObject()->AddComponent<ObjectCheckMatch>();
            obj->cookieMan = man;
            obj->icon = icon;
            // Both targets are nodes of the root; under the part they would move along with it and
            // the distance would never change.
            obj->posMoveTarget = Node("PosMoveTarget", r, s.place);
            obj->posTargetCheck = Node("PosTargetCheck", r, mark);
            // CheckX corrects y and CheckY corrects x, in each case the axis the part sweeps
            // along.
            obj->typeRangeCheck = vertical ? TypeRangeCheck::CheckX : TypeRangeCheck::CheckY;
            obj->distanceMatch = 0.3f;
            obj->speedDrop = vertical ? 0.4f : 0.6f;
            Transform* hint = TapHint(r, s.hintAt, Color::Hex("#D00000"), s.hintTurn, "STOP!");
            // The offset takes off the hint's own position, so the slot lands on the mark: for the
            // body (0, 1.6) less (0, 0.85) gives (0, 0.75). As a child of the hint it shows and
            // hides with it.
            Draw("Slot", hint, mark - s.hintAt,
                 Paint{.kind = s.paint.kind,
                       .size = s.paint.size,
                       .fill = Color(0.82f, 0, 0, 0.12f),
                       .outline = Color::Hex("#D00000"),
                       .outlineWidth = 0.04f,
                       .cornerRadius = 0.35f},
                 kScenery + 3);
            hint->gameObject()->SetActive(i == 0);
            obj->hintObj = hint->gameObject();
            // These ends repeat the coordinates of start above and have to change together with
            // them.
            obj->boundaryLeft =
                Node("BoundaryLeft", r, vertical ? Vec3{armX, -2.9f, 0} : Vec3{-2.0f, kTrackY, 0});
            obj->boundaryRight =
                Node("BoundaryRight", r, vertical ? Vec3{armX, 0.3f, 0} : Vec3{2.0f, kTrackY, 0});
            obj->ease = Ease::InOutSine;
            obj->speedMoveHor = s.legSeconds;
            obj->typeMove = s.first;
            obj->moveDir = s.sweep;
            // The last move runs across the track, because the snap has already settled the axis
            // along it.
            obj->moveDirTarget = vertical ? MoveDir::Horizotal : MoveDir::Vertical;
            // Only the first part begins active; CookieMan::Start takes it as stepCur and CheckWin
            // switches on the others in turn.
            part->gameObject()->SetActive(i == 0);
            man->listObj.push_back(obj);
            man->objChangeColor.push_back(icon);
        }

        // The rolling pin on the counter only rolls to and fro, clear of the banner.
        const float pinY = kPlayBottom + 0.3f;
        // Begins on its left boundary with a first leg to the right. At 1.5 wide and centred up to
        // 1.6 from the middle, the pin reaches x 2.35 at either side.
        Transform* pin = Node("RollingPin", r, {-1.6f, pinY, 0});
        Draw("Pin", pin, {0, 0, 0},
             Paint{.kind = ShapeKind::Capsule,
                   .size = {1.5f, 0.3f},
                   .fill = Color::Hex("#E9C46A"),
                   .outline = Color::Hex("#8D6E63"),
                   .outlineWidth = 0.04f},
             kProps);
        auto* roll = pin->gameObject()->AddComponent<ObjectMove>();
        roll->boundaryLeft = Node("PinLeft", r, {-1.6f, pinY, 0});
        roll->boundaryRight = Node("PinRight", r, {1.6f, pinY, 0});
        roll->speedMoveHor = 2.4f;
        roll->typeMove = TypeMoveTile::Right;
    });
}
