// The bat: its body in the middle with the outline of a wing on each side, and the two wings that
// flap up and down past them.
#include "minigames/kit/level_kit.h"
#include "minigames/own_sweep/match_wings.h"
#include "minigames/own_sweep/own_sweep_templates.h"

using namespace engine;
using namespace level_kit;

namespace {
constexpr float kWingX = 1.45f;
constexpr float kLow = -1.9f, kHigh = 0.7f;
const Color kFur = Color::Hex("#5A189A");
const Color kSkinOfWing = Color::Hex("#7B2CBF");

// A bat wing joined to the body on the right of its box, scalloped below.
std::vector<Vec2> WingOutline(bool mirrored) {
    std::vector<Vec2> v = {{1, 0.75f},    {0.7f, 1},      {0.3f, 0.95f}, {0, 0.75f},
                           {0.1f, 0.3f},  {0.28f, 0.45f}, {0.45f, 0.1f}, {0.62f, 0.4f},
                           {0.8f, 0.05f}, {1, 0.35f}};
    if (mirrored)
        for (Vec2& p : v)
            p.x = 1 - p.x;
    return v;
}

Paint Wing(bool mirrored, bool ghost) {
    return Paint{.kind = ShapeKind::Polygon,
                 .size = {1.8f, 1.0f},
                 .fill = ghost ? Color(1, 1, 1, 0.18f) : kSkinOfWing,
                 .outline = ghost ? Color::Hex("#FFD60A") : Color::Hex("#3C096C"),
                 .outlineWidth = ghost ? 0.05f : 0.04f,
                 .vertices = WingOutline(mirrored)};
}

// One body of the bat at a height: head with ears and eyes over a round belly.
Transform* Body(Transform* parent, const char* name, float y,
                std::vector<Ref<SpriteRenderer>>& tint) {
    Transform* b = Node(name, parent, {0, y, 0});
    tint.push_back(Draw("Belly", b, {0, -0.25f, 0},
                        Paint{.kind = ShapeKind::Ellipse, .size = {1.1f, 1.3f}, .fill = kFur},
                        kMover + 2));
    tint.push_back(Draw("Head", b, {0, 0.55f, 0},
                        Paint{.kind = ShapeKind::Circle, .size = {0.9f, 0.9f}, .fill = kFur},
                        kMover + 3));
    for (float x : {-0.25f, 0.25f}) {
        Draw("Ear", b, {x, 1.05f, 0},
             Paint{.kind = ShapeKind::Triangle, .size = {0.3f, 0.4f}, .fill = kFur}, kMover + 2);
        Draw("Eye", b, {x * 0.8f, 0.62f, 0},
             Paint{.kind = ShapeKind::Circle, .size = {0.2f, 0.2f}, .fill = Color::Hex("#FFD60A")},
             kMover + 4);
    }
    Draw("Fangs", b, {0, 0.3f, 0},
         Paint{.kind = ShapeKind::Triangle, .size = {0.22f, 0.14f}, .fill = Color::White()},
         kMover + 4, 180);
    return b;
}
}  // namespace

PrefabRef MatchWingsTemplate() {
    return MakePrefab("MatchWings", [](GameObject& root) {
        LevelController* lc = SetUpLevel(
            root, TypeMiniGame::Lv23, {TypeDifficulty::Level1, TypePos::Left, 0.75f},
            Color::Hex("#10002B"), "Tap when the wing fits its outline!", Color::Hex("#E0AAFF"));
        Transform* r = root.transform();
        Draw("Moon", r, {1.6f, 1.7f, 0},
             Paint{.kind = ShapeKind::Circle, .size = {1.0f, 1.0f}, .fill = Color::Hex("#FFF3B0")},
             kScenery);
        Draw("Branch", r, {0, -3.6f, 0},
             Paint{.kind = ShapeKind::Capsule, .size = {5.0f, 0.3f}, .fill = Color::Hex("#3E2723")},
             kScenery);

        auto* game = Node("Bat", r, {0, 0, 0})->gameObject()->AddComponent<MatchWings>();
        game->levelController = lc;
        game->colorComplete = Color::Hex("#6C757D");
        // The default body, and the lower and higher ones of the left and right starts.
        const float bodyYs[] = {-0.6f, -1.1f, -0.1f};
        const char* names[] = {"BodyMiddle", "BodyLeft", "BodyRight"};
        for (int i = 0; i < 3; ++i) {
            Transform* b = Body(r, names[i], bodyYs[i], game->objChangeColor);
            b->gameObject()->SetActive(i == 0);
            game->bodyBats.push_back(b);
        }
        // The marks, half a unit above the default body; every body shows the wings' outlines
        // there.
        game->posMatchWingLeft = Node("PosMatchWingLeft", r, {-kWingX, bodyYs[0] + 0.5f, 0});
        game->posMatchWingRight = Node("PosMatchWingRight", r, {kWingX, bodyYs[0] + 0.5f, 0});
        for (auto& b : game->bodyBats) {
            Draw("OutlineLeft", b.get(), {-kWingX, 0.5f, 0}, Wing(false, true), kMover + 1);
            Draw("OutlineRight", b.get(), {kWingX, 0.5f, 0}, Wing(true, true), kMover + 1);
        }

        Transform* left = Node("WingLeft", r, {-kWingX, kLow, 0});
        Transform* right = Node("WingRight", r, {kWingX, kLow, 0});
        game->objChangeColor.push_back(Draw("Sprite", left, {0, 0, 0}, Wing(false, false), kMover));
        game->objChangeColor.push_back(Draw("Sprite", right, {0, 0, 0}, Wing(true, false), kMover));
        game->wingLeft = left;
        game->wingRight = right;
        game->boundaryLeft = Node("BoundaryLow", r, {0, kLow, 0});
        game->boundaryRight = Node("BoundaryHigh", r, {0, kHigh, 0});
        game->distanceMatch = 0.2f;
        game->speedLoopVertical = 0.75f;
        game->hintObj =
            TapHint(r, {-kWingX, kHigh + 0.85f, 0}, Color::Hex("#FFD60A"))->gameObject();
    });
}
