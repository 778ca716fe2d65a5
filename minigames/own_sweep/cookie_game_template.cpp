// The honeycomb candy: a round sheet with a shape pressed in it and pieces to carve off around its
// rim, the pointer circling outside the rim and the green arc over the piece in play.
#include <cmath>

#include "engine/render/animation_clip.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_transform.h"
#include "minigames/kit/level_kit.h"
#include "minigames/kit/press_area.h"
#include "minigames/own_sweep/cookie_game.h"
#include "minigames/own_sweep/own_sweep_templates.h"

using namespace engine;
using namespace level_kit;

namespace {
// Common centre of the tin, sheet, needle, pointer and arc. The angles are compared as bearings
// from one point, so these must stay concentric.
constexpr float kSheetY = -0.7f;
// Outer and inner radius of the ring from which the pieces are cut.
constexpr float kRim = 1.55f, kInner = 0.95f;
// Lies outside the rim at 1.55 and inside the tin's edge at 2.35, so the pointer circles over the
// tin and clear of the candy.
constexpr float kPointerRadius = 1.95f;
constexpr float kCanvasUnit = 0.01f;  // world units per canvas unit
constexpr float kCarveSeconds = 1.2f;
const Color kHoney = Color::Hex("#E9B949");
const Color kHoneyDark = Color::Hex("#B8860B");

// An arc given by its end and its share of a turn; it starts at rotationZ - size * 360. The same
// numbers feed the drawing, the needle's path and the press test, which keeps all three in
// agreement.
struct PieceSpec {
    int id;
    float size, rotationZ;
};
struct SheetSpec {
    const char* name;
    ShapeKind shape;
    std::vector<PieceSpec> pieces;
};

// Angles run counterclockwise from the right: 0 gives (radius, 0) and 90 gives (0, radius). The
// pointer's rotation follows the same convention.
Vec2 OnCircle(float degrees, float radius) {
    float r = degrees * 3.14159265f / 180;
    return {radius * std::cos(r), radius * std::sin(r)};
}

// The ring sector of a piece, in the 0..1 box of the rim's square.
std::vector<Vec2> Sector(float from, float to) {
    std::vector<Vec2> v;
    const int n = 16;
    // The centre maps to 0.5 and the rim to 0 and 1, so a point at radius 0.95 on the right lands
    // at about 0.81. This holds only while the drawing's size is 2 * kRim, as in Sheet.
    auto box = [](Vec2 p) { return Vec2{0.5f + p.x / (2 * kRim), 0.5f + p.y / (2 * kRim)}; };
    for (int i = 0; i <= n; ++i)
        v.push_back(box(OnCircle(from + (to - from) * float(i) / n, kRim)));
    // The inner edge is walked backwards so that the outline closes without crossing itself; with
    // 17 points on each edge it has 34 vertices.
    for (int i = n; i >= 0; --i)
        v.push_back(box(OnCircle(from + (to - from) * float(i) / n, kInner)));
    return v;
}

// Builds the clip for one piece: the needle traces both cuts during the first second while the
// piece fades, and two events then hand control back to PieceCandy.
AnimationClipPtr CarveClip(const std::string& pieceName, float from, float to) {
    auto clip = MakeClip("Carve" + pieceName, kCarveSeconds);
    const float mid = (kRim + kInner) / 2;
    std::vector<std::pair<float, Vec3>> path;
    // Along the outer cut, then back along the inner one.
    for (int i = 0; i <= 4; ++i) {
        Vec2 p = OnCircle(from + (to - from) * float(i) / 4, kRim - 0.05f);
        // The outer cut takes the first half second, with keys 0.125 apart at radius 1.5.
        path.push_back({0.5f * float(i) / 4, {p.x, p.y, 0}});
    }
    for (int i = 0; i <= 4; ++i) {
        // The return starts and ends at the middle radius of 1.25 and follows the inner cut at
        // radius 1.0 in between, finishing at 1.0 seconds.
        Vec2 p = OnCircle(to - (to - from) * float(i) / 4, i == 0 || i == 4 ? mid : kInner + 0.05f);
        path.push_back({0.5f + 0.5f * float(i) / 4, {p.x, p.y, 0}});
    }
    clip->Move("ParentNeedle", path);
    // The piece only fades to 0.35; NextPiece hides it completely.
    clip->Fade(pieceName, {{0, 1}, {kCarveSeconds, 0.35f}});
    // The needle goes at 1.1 seconds, which also stops the sound routine, and EndAnim follows at
    // 1.2 to start the next piece. Without the second event the game would stay paused after a
    // hit.
    clip->Event(kCarveSeconds - 0.1f, "HidleNeedle");
    clip->Event(kCarveSeconds, "EndAnim");
    return clip;
}

// A shake that dies down over half a second, as long as CookieGame::Lose waits before reporting
// the loss. It also shows the crack that Sheet leaves hidden.
AnimationClipPtr BreakClip() {
    auto clip = MakeClip("Break", 0.5f);
    clip->Rotate("", {{0, {0, 0, 0}},
                      {0.1f, {0, 0, 7}},
                      {0.2f, {0, 0, -7}},
                      {0.3f, {0, 0, 4}},
                      {0.5f, {0, 0, 0}}});
    clip->SetActive("Crack", {{0, true}});
    return clip;
}

// Builds one candy with its pieces, clips and animator. The clips find their targets by name, so
// the names of the piece nodes, ParentNeedle and Crack must match those used in CarveClip and
// BreakClip.
PieceCandy* Sheet(Transform* r, CookieGame* game, const SheetSpec& s) {
    Transform* t = Node(s.name, r, {0, kSheetY, 0});
    auto* sheet = t->gameObject()->AddComponent<PieceCandy>();
    sheet->cookieGame = game;
    game->objChangeColor.push_back(Draw("Disc", t, {0, 0, 0},
                                        Paint{.kind = ShapeKind::Circle,
                                              .size = {2 * kRim, 2 * kRim},
                                              .fill = kHoney,
                                              .outline = kHoneyDark,
                                              .outlineWidth = 0.06f},
                                        kProps));
    Paint shape{.kind = s.shape,
                .size = {1.5f, 1.5f},
                .fill = Color::Hex("#F2CC6B"),
                .outline = Color::Hex("#8B5A00"),
                .outlineWidth = 0.05f,
                .innerRatio = 0.45f};
    // A polygon shape stands for the heart here, so its outline has to be supplied; the star is
    // drawn from its kind and inner ratio.
    if (s.shape == ShapeKind::Polygon) shape.vertices = HeartOutline();
    Draw("Shape", t, {0, 0, 0}, shape, kProps + 1);
    auto controller = std::make_shared<AnimatorController>(s.name);
    controller->AddState("Idle", nullptr);
    for (const PieceSpec& p : s.pieces) {
        const std::string name = "Piece" + std::to_string(p.id);
        // The start may be negative: rotation 30 with size 0.18 runs from -34.8 to 30. Sine and
        // cosine take that as it is, and InArc wraps it.
        const float from = p.rotationZ - p.size * 360, to = p.rotationZ;
        auto* sprite = Draw(name, t, {0, 0, 0},
                            Paint{.kind = ShapeKind::Polygon,
                                  .size = {2 * kRim, 2 * kRim},
                                  .fill = Color::Hex("#F4D27A"),
                                  .outline = Color::Hex("#8B5A00"),
                                  .outlineWidth = 0.04f,
                                  .vertices = Sector(from, to)},
                            kProps + 2);
        game->objChangeColor.push_back(sprite);
        // The piece keeps the id that also names its animator state, because AnimNeedle later
        // joins kPieceState and that id to find the clip.
        sheet->pieces.push_back({p.id, sprite->gameObject(), p.size, p.rotationZ});
        controller->AddState(PieceCandy::kPieceState + std::to_string(p.id),
                             CarveClip(name, from, to));
    }
    controller->AddState(PieceCandy::kLoseState, BreakClip());
    Draw("Crack", t, {0, 0, 0},
         Paint{.kind = ShapeKind::Polygon,
               .size = {2 * kRim, 2 * kRim},
               .fill = Color::Hex("#5C3D00"),
               .vertices = {{0.1f, 0.8f},
                            {0.4f, 0.55f},
                            {0.35f, 0.4f},
                            {0.65f, 0.3f},
                            {0.9f, 0.05f},
                            {0.62f, 0.35f},
                            {0.38f, 0.44f},
                            {0.43f, 0.57f}}},
         kProps + 3)
        ->gameObject()
        ->SetActive(false);
    // Sits at the sheet's centre, the origin from which CarveClip measures its path.
    sheet->parentNeedle = Node("ParentNeedle", t, {0, 0, 0});
    auto* animator = t->gameObject()->AddComponent<Animator>();
    animator->SetController(controller);
    sheet->animator = animator;
    // Sheets start hidden, and CookieGame::OnEnable shows the one it draws.
    t->gameObject()->SetActive(false);
    return sheet;
}

// Anchored to the middle of the canvas, so the position is an offset from its centre, in canvas
// units.
ui::Image* CanvasImage(const std::string& name, Transform* canvas, Vec2 at, Vec2 size) {
    GameObject* g = UiObject::Create(name, canvas);
    RectTransform* rt = UiObject::Rect(g);
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(at);
    return g->AddComponent<ui::Image>();
}
}  // namespace

PrefabRef CookieGameTemplate() {
    return MakePrefab("CookieGame", [](GameObject& root) {
        LevelController* lc =
            SetUpLevel(root, TypeMiniGame::Lv24, {TypeDifficulty::Level1, TypePos::Left, 2.0f},
                       Color::Hex("#FFE8D6"), "Press when the pointer is on the green arc!");
        Transform* r = root.transform();
        Draw("Tin", r, {0, kSheetY, 0},
             Paint{.kind = ShapeKind::Circle,
                   .size = {4.7f, 4.7f},
                   .fill = Color::Hex("#CB997E"),
                   .outline = Color::Hex("#6B705C"),
                   .outlineWidth = 0.08f},
             kScenery);
        auto* game = Node("CookieGame", r, {0, 0, 0})->gameObject()->AddComponent<CookieGame>();
        game->levelController = lc;
        game->colorComplete = Color::Hex("#7F7F7F");

        // The arc and the press area live on a canvas in the world, under the level.
        const float canvasY = (kPlayTop - kHalfHeight) / 2;
        GameObject* cg = UiObject::Create("Canvas", r);
        cg->transform()->SetLocalPosition({0, canvasY, 0});
        cg->transform()->SetLocalScale({kCanvasUnit, kCanvasUnit, 1});
        // World sizes are divided by the unit because the canvas is scaled down by it: a width of
        // 1 becomes 100 canvas units.
        UiObject::Rect(cg)->SetSizeDelta(
            {2 * kHalfWidth / kCanvasUnit, (kPlayTop + kHalfHeight) / kCanvasUnit});
        auto* canvas = cg->AddComponent<Canvas>();
        canvas->SetRenderMode(RenderMode::WorldSpace);
        canvas->SetSortingOrder(kProps + 5);
        cg->AddComponent<GraphicRaycaster>();
        ui::Image* press =
            CanvasImage("Input", cg->transform(), {0, 0}, UiObject::Rect(cg)->sizeDelta());
        // Fully transparent, yet it remains a raycast target, which is what SetPressesOn switches.
        press->SetColor(Color(1, 1, 1, 0));
        auto* area = press->gameObject()->AddComponent<PressArea>();
        // The handler holds a reference and tests it on each press, so a press arriving after the
        // game is destroyed does nothing.
        Ref<CookieGame> ref(game);
        area->onPointerDown = [ref](GameObject* obj) {
            if (ref) ref->EnvetPointerDown(obj);
        };
        game->input = press;
        // Diameter of the arc's image in canvas units: a radius of 1.95 + 0.22 gives 4.34 world
        // units, or 434. The sprite below is built from the same radius.
        const float band = 2 * (kPointerRadius + 0.22f) / kCanvasUnit;
        ui::Image* arc = CanvasImage("Destination", cg->transform(),
                                     {0, (kSheetY - canvasY) / kCanvasUnit}, {band, band});
        arc->SetSprite(
            MakeSprite(Paint{.kind = ShapeKind::Circle,
                             .size = {2 * (kPointerRadius + 0.22f), 2 * (kPointerRadius + 0.22f)},
                             .fill = Color::Clear(),
                             .outline = Color::White(),
                             .outlineWidth = 0.4f}));
        arc->SetColor(Color::Hex("#38B000"));
        // ShowDestination sets the fill and the rotation. For size 0.16 at 75 degrees the arc runs
        // clockwise over 57.6 degrees and stops at 17.4, the same range InArc accepts.
        arc->SetType(ui::ImageType::Filled);
        arc->SetFillMethod(ui::FillMethod::Radial360);
        arc->SetFillOrigin(1);  // from the right, clockwise: the arc ends at its rotation
        arc->SetFillClockwise(true);
        // The arc is laid over the press area, so it must not take presses meant for it.
        arc->SetRaycastTarget(false);
        game->destination = arc;

        // The star's four arcs span 57.6 degrees each, with gaps of 32.4; the heart's three span
        // 64.8, with gaps of 55.2. Arcs on one sheet must not overlap, or their pieces would be
        // drawn over each other.
        const SheetSpec sheets[] = {
            {"CandyStar",
             ShapeKind::Star,
             {{1, 0.16f, 75}, {2, 0.16f, 165}, {3, 0.16f, 255}, {4, 0.16f, 345}}},
            {"CandyHeart", ShapeKind::Polygon, {{1, 0.18f, 30}, {2, 0.18f, 150}, {3, 0.18f, 270}}},
        };
        for (const SheetSpec& s : sheets)
            game->Candys.push_back(Sheet(r, game, s));

        Transform* needle = Node("Needle", r, {0, kSheetY, 0});
        // The offset and the tilt put the capsule's lower end almost exactly on the node's origin,
        // so it is the tip that follows the carving path.
        Draw("Sprite", needle, {0.3f, 0.55f, 0},
             Paint{.kind = ShapeKind::Capsule,
                   .size = {0.1f, 1.3f},
                   .fill = Color::Hex("#DEE2E6"),
                   .outline = Color::Hex("#495057"),
                   .outlineWidth = 0.03f},
             kMover + 2, -28);
        needle->gameObject()->SetActive(false);
        game->Needle = needle->gameObject();

        Transform* pointer = Node("Anchor", r, {0, kSheetY, 0});
        pointer->SetLocalEulerAngles({0, 0, 90});
        // The arrow lies on the node's own x axis, so the node's z angle is the arrow's bearing
        // from the centre and can go straight into InArc. At 90 it starts at the top.
        Draw("Arrow", pointer, {kPointerRadius, 0, 0},
             Paint{.kind = ShapeKind::Triangle,
                   .size = {0.4f, 0.4f},
                   .fill = Color::Hex("#D00000"),
                   .outline = Color::White(),
                   .outlineWidth = 0.04f},
             kMover, 90);
        game->anchor = pointer;
    });
}
