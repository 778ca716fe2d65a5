// The teeth: a tooth sweeps over a worried face whose upper teeth have a gap.
#include "minigames/kit/level_kit.h"
#include "minigames/tap_timing/crew_match.h"
#include "minigames/tap_timing/tap_timing_templates.h"

using namespace engine;
using namespace level_kit;

namespace {
constexpr float kSweepY = 1.7f;
// Has to fall on one of the tooth columns, which lie at multiples of 0.6; the loop below leaves
// out the column that matches.
constexpr float kGapLocalX = 0.6f;  // the gap in the teeth, from the face's centre
constexpr float kTeethLocalY = -0.55f;
constexpr float kFaceY = -1.2f;

// Shared by the fixed teeth and the moving one, so that the tooth that drops in looks like its
// neighbours.
Paint Tooth() {
    return Paint{.kind = ShapeKind::RoundedRectangle,
                 .size = {0.5f, 0.6f},
                 .fill = Color::Hex("#FFFDF5"),
                 .outline = Color::Hex("#B8B3A6"),
                 .outlineWidth = 0.03f,
                 .cornerRadius = 0.3f};
}
}  // namespace

PrefabRef CrewMatchTemplate() {
    return MakePrefab("CrewMatch", [](GameObject& root) {
        LevelController* lc =
            SetUpLevel(root, TypeMiniGame::Lv1, {TypeDifficulty::Level1, TypePos::Left, 1.7f},
                       Color::Hex("#BDE0FE"), "Fill the gap!");
        Transform* r = root.transform();

        // The face is the target object: it is placed by the step's start side.
        Transform* face = Node("Face", r, {0, kFaceY, 0});
        Draw("Head", face, {0, 0, 0},
             Paint{.kind = ShapeKind::Circle,
                   .size = {4.6f, 4.6f},
                   .fill = Color::Hex("#FFD166"),
                   .outline = Color::Hex("#E0A526"),
                   .outlineWidth = 0.06f},
             kScenery);
        for (float x : {-0.9f, 0.9f}) {
            Draw("Eye", face, {x, 0.75f, 0},
                 Paint{.kind = ShapeKind::Ellipse,
                       .size = {0.45f, 0.6f},
                       .fill = Color::Hex("#3D2C2E")},
                 kScenery + 1);
            Draw("Brow", face, {x, 1.25f, 0},
                 Paint{.kind = ShapeKind::Capsule,
                       .size = {0.6f, 0.14f},
                       .fill = Color::Hex("#7A4E2D")},
                 kScenery + 1, x < 0 ? -14.0f : 14.0f);
        }
        // This renderer is also the one whose sprite changes on a win, so its size and colours are
        // repeated in the grin further down.
        auto* mouth = Draw("Mouth", face, {0, -0.55f, 0},
                           Paint{.kind = ShapeKind::RoundedRectangle,
                                 .size = {3.0f, 1.3f},
                                 .fill = Color::Hex("#7B1E2B"),
                                 .outline = Color::Hex("#C9184A"),
                                 .outlineWidth = 0.08f,
                                 .cornerRadius = 0.45f},
                           kScenery + 2);
        Draw("Tongue", face, {0, -0.95f, 0},
             Paint{.kind = ShapeKind::Ellipse, .size = {1.6f, 0.5f}, .fill = Color::Hex("#FF8FA3")},
             kScenery + 3);
        // Five columns from -1.2 to 1.2; the one at i = 1 gives x = 0.6 and is skipped. The
        // comparison uses a tolerance because the product is a rounded float.
        for (int i = -2; i <= 2; ++i) {
            float x = 0.6f * float(i);
            if (std::abs(x - kGapLocalX) < 0.01f) continue;
            Draw("Tooth", face, {x, kTeethLocalY + 0.35f, 0}, Tooth(), kScenery + 4);
        }
        // Same height as the fixed teeth: -0.55 + 0.35 = -0.2 in the face, so -1.4 in the level
        // with the face at -1.2. A winning drop from 1.7 therefore covers 3.1 units.
        Transform* target = Node("Target", face, {kGapLocalX, kTeethLocalY + 0.35f, 0});
        // A child of the face, so it follows the gap sideways, yet it has to lie on the sweep
        // line: 1.7 - (-1.2) = 2.9 above the face's centre puts it back at 1.7.
        Transform* check = Node("PosTargetCheck", face, {kGapLocalX, kSweepY - kFaceY, 0});
        Transform* hint = TapHint(face, {kGapLocalX, 1.95f, 0}, Color::Hex("#EF476F"));

        Transform* left = Node("BoundaryLeft", r, {-2.0f, kSweepY, 0});
        Transform* right = Node("BoundaryRight", r, {2.0f, kSweepY, 0});
        // A missed tooth drops past the chin and lands under the face, above the banner.
        Transform* fail = Node("TargetFail", r, {0, -3.95f, 0});
        // Both places keep kFaceY, since another height would lift the check mark off the sweep
        // line. The gap then lies at x = 0.9 or x = 0.3, inside the sweep's bounds of -2 and 2.
        Transform* posLeft = Node("PosLvlLeft", r, {0.3f, kFaceY, 0});
        Transform* posRight = Node("PosLvRight", r, {-0.3f, kFaceY, 0});

        Transform* toothT = Node("Tooth", r, {0, kSweepY, 0});
        auto* tooth = Draw("Sprite", toothT, {0, 0, 0}, Tooth(), kMover);
        // At the tooth's own centre, so the match is measured from the middle of the tooth.
        Transform* checkPoint = Node("ObjCheck", toothT, {0, 0, 0});
        // The component sits on the parent node, so the drop moves the sprite and the check point
        // together.
        auto* game = toothT->gameObject()->AddComponent<CrewMatch>();
        SetUpSweep(*game, lc,
                   {.left = left,
                    .right = right,
                    .check = checkPoint,
                    .target = check,
                    .distanceMatch = 0.29f,
                    .axis = TypeRangeCheck::CheckY,
                    .speedLoop = 1.7f,
                    .speedDrop = 0.35f,
                    .hint = hint->gameObject(),
                    .targetObject = face,
                    .targetLeft = posLeft,
                    .targetRight = posRight});
        game->target = target;
        // At -3.95 the top of the tooth is at -3.65, just below the chin at -1.2 - 2.3 = -3.5.
        game->targetFail = fail;
        game->teath = mouth;
        // Same size, fill and outline as the mouth, so the swap on a win changes only its shape.
        game->smileTeath = MakeSprite(Paint{.kind = ShapeKind::Polygon,
                                            .size = {3.0f, 1.3f},
                                            .fill = Color::Hex("#7B1E2B"),
                                            .outline = Color::Hex("#C9184A"),
                                            .outlineWidth = 0.08f,
                                            .vertices = GrinOutline()});
        game->objChangeColor = {tooth, mouth};
    });
}
