// The templates of the tap-timing games with their own test: the needle and the layers, the jug
// and the glass, the clipper and the hair, the cleaver and the scale, the hose and the fire, the
// drill and the screw.
#include "engine/physics2d/colliders2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "minigames/kit/level_kit.h"
#include "minigames/kit/world_text.h"
#include "minigames/tap_timing/cut_hair.h"
#include "minigames/tap_timing/cut_meat.h"
#include "minigames/tap_timing/drill_controller.h"
#include "minigames/tap_timing/extinguishthefire.h"
#include "minigames/tap_timing/piercing_needles.h"
#include "minigames/tap_timing/pour_human.h"
#include "minigames/tap_timing/tap_timing_templates.h"

using namespace engine;
using namespace level_kit;

namespace {
const Color kRed = Color::Hex("#E63946");

// A box collider on `t`; a kinematic body makes contacts of a tweened object count.
BoxCollider2D* Box(Transform* t, Vec2 size, const char* tag, bool trigger, bool moving) {
    // A null tag leaves the object's tag as it was; the clipper, the scale's pan and the drill's
    // tip are made that way.
    if (tag) t->gameObject()->tag = tag;
    // Pass moving only for an object that a tween carries and that has no body yet: this adds a
    // new one and makes it kinematic, so neither gravity nor a hit moves it. CutMeat adds its own
    // body to the falling piece and therefore passes false.
    if (moving)
        t->gameObject()->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    auto* c = t->gameObject()->AddComponent<BoxCollider2D>();
    c->SetSize(size);
    c->SetIsTrigger(trigger);
    return c;
}

// An up-and-down sweep at x between two heights.
void VerticalSweep(MoveLoop& g, LevelController* lc, Transform* r, float x, float low, float high,
                   Transform* check, Transform* target, float radius, float leg, Transform* hint) {
    // Both marks share x, so x is the axis that stays put and CheckX is the fitting snap. Left
    // means the low end here and Right the high end. The target object is left unset, and the
    // templates that have one assign it afterwards.
    SetUpSweep(g, lc,
               {.left = Node("BoundaryLeft", r, {x, low, 0}),
                .right = Node("BoundaryRight", r, {x, high, 0}),
                .check = check,
                .target = target,
                .distanceMatch = radius,
                .axis = TypeRangeCheck::CheckX,
                .speedLoop = leg,
                .speedDrop = 0.5f,
                .hint = hint ? hint->gameObject() : nullptr});
}
}  // namespace

// The component sits on Holder with the needle as its child. PourDown tweens the needle's x and
// leaves the holder where the tap stopped it, so the height that was tested is also the height of
// the push.
PrefabRef PiercingNeedlesTemplate() {
    return MakePrefab("PiercingNeedles", [](GameObject& root) {
        LevelController* lc =
            SetUpLevel(root, TypeMiniGame::Lv13, {TypeDifficulty::Level1, TypePos::Right, 1.4f},
                       Color::Hex("#FDE2E4"), "Pierce the marked layer!");
        Transform* r = root.transform();
        // The order must match the needles array, where PiercingNeedles::Start picks 0 for Left, 1
        // for Right and 2 for Middle. The bands below lie at 1.0, 0.5, 0, -0.5 and -1.0, so the
        // marks cover the first, third and fifth of them.
        const float layerYs[] = {1.0f, 0.0f, -1.0f};  // Left, Right, Middle
        const Color bands[] = {Color::Hex("#FFAFCC"), Color::Hex("#FFF1B5"), Color::Hex("#BDE0FE"),
                               Color::Hex("#CDB4DB"), Color::Hex("#A2D2FF")};
        for (int i = 0; i < 5; ++i)
            Draw("Band", r, {0.7f, 1.0f - 0.5f * float(i), 0},
                 Paint{.size = {2.2f, 0.5f}, .fill = bands[i]}, kScenery);
        auto* game =
            Node("Holder", r, {-1.9f, 0, 0})->gameObject()->AddComponent<PiercingNeedles>();
        for (int i = 0; i < 3; ++i) {
            Transform* layer = Node("Layer" + std::to_string(i), r, {0.7f, layerYs[i], 0});
            Draw("Mark", layer, {0, 0, 0},
                 Paint{.size = {2.2f, 0.5f},
                       .fill = Color(1, 0.3f, 0.3f, 0.45f),
                       .outline = kRed,
                       .outlineWidth = 0.04f},
                 kScenery + 1);
            // Just the Left layer starts visible. Start hides it and shows another one when the
            // step's side differs, so a second active layer here would leave two marks on screen.
            layer->gameObject()->SetActive(i == 0);
            game->needles[size_t(i)] = layer;
        }
        // This is the default for a Left start, for which Start leaves areaMatch alone; without it
        // the target mark would not be lined up with the layer.
        game->areaMatch = game->needles[0];
        Transform* holder = game->transform();
        Transform* needle = Node("Needle", holder, {0, 0, 0});
        Draw("Sprite", needle, {0, 0, 0},
             Paint{.kind = ShapeKind::Polygon,
                   .size = {1.4f, 0.14f},
                   .fill = Color::Hex("#ADB5BD"),
                   .outline = Color::Hex("#495057"),
                   .outlineWidth = 0.02f,
                   .vertices = {{0, 0.3f}, {0.8f, 0.2f}, {1, 0.5f}, {0.8f, 0.8f}, {0, 0.7f}}},
             kMover);
        Draw("Grip", needle, {-0.75f, 0, 0},
             Paint{.kind = ShapeKind::Circle, .size = {0.3f, 0.3f}, .fill = kRed}, kMover + 1);
        game->needle = needle;
        // The mark shares the sweep's x of -1.9, so the plane distance comes down to the height
        // difference: within 0.18 of the layer's middle wins. Its y is provisional, since Start
        // moves it to areaMatch. The hint is its child and ends up at x = -1.9 + 3.95 = 2.05, just
        // right of the layer's edge at 1.8.
        Transform* target = Node("PosTargetCheck", r, {-1.9f, layerYs[0], 0});
        // The hint points at the marked layer from the right and follows it.
        VerticalSweep(*game, lc, r, -1.9f, -1.6f, 1.6f, needle, target, 0.18f, 1.4f,
                      TapHint(target, {3.95f, 0, 0}, kRed, -90, ""));
        // PourDown reads just the x of these two marks. The needle is 1.4 long, so its tip is 0.7
        // ahead of its centre: at 0.9 the tip reaches 1.6, deep in the layer that spans -0.4 to
        // 1.8.
        game->target = Node("Target", r, {0.9f, 0, 0});
        // On a miss the tip stops at -1.4 + 0.7 = -0.7, which is 0.3 short of the layer's left
        // edge.
        game->targetFail = Node("TargetFail", r, {-1.4f, 0, 0});
        // The name must equal the one given to Draw above, because the result of Find is used at
        // once without a null test. The other templates look up their sprites in the same way.
        game->objChangeColor = {needle->Find("Sprite")->GetComponent<SpriteRenderer>()};
    });
}

// The sweep is horizontal here and runs along the bar, while the jug and the glass stand still
// below it. The component lives on the pointer, which is both the swept object and the check
// point.
PrefabRef PourHumanTemplate() {
    return MakePrefab("PourHuman", [](GameObject& root) {
        LevelController* lc =
            SetUpLevel(root, TypeMiniGame::Lv14, {TypeDifficulty::Level1, TypePos::Left, 1.5f},
                       Color::Hex("#E0FBFC"), "Stop on green to pour it all!");
        Transform* r = root.transform();
        constexpr float kBarY = 1.1f;
        Draw("Bar", r, {0, kBarY, 0},
             Paint{.kind = ShapeKind::Capsule, .size = {4.0f, 0.3f}, .fill = Color::Hex("#CED4DA")},
             kScenery);
        // The green zone is 0.4 wide around x = 0.7, so it spans 0.5 to 0.9. The match radius of
        // 0.2 below is half that width; change both together, or the colour will no longer show
        // where a tap wins.
        Transform* area = Node("AreaPoint", r, {0.7f, kBarY, 0});
        Draw("Zone", area, {0, 0, 0}, Paint{.size = {0.4f, 0.3f}, .fill = Color::Hex("#52B788")},
             kScenery + 1);
        // The jug turns about its base's corner over the glass.
        Transform* jug = Node("HumanPour", r, {-0.3f, -0.4f, 0});
        // The offset puts the drawn jug at -1.1 to 0 in x and 0 to 1.2 in y, so the node's origin
        // is its lower right corner. Centring the sprite would make the jug spin about its middle
        // and miss the glass.
        Draw("Jug", jug, {-0.55f, 0.6f, 0},
             Paint{.kind = ShapeKind::RoundedRectangle,
                   .size = {1.1f, 1.2f},
                   .fill = Color::Hex("#4895EF"),
                   .outline = Color::Hex("#1D3557"),
                   .outlineWidth = 0.05f,
                   .cornerRadius = 0.2f,
                   .label = "MILK",
                   .labelColor = Color::White()},
             kProps);
        Draw("Spout", jug, {0.05f, 1.15f, 0},
             Paint{
                 .kind = ShapeKind::Triangle, .size = {0.3f, 0.25f}, .fill = Color::Hex("#4895EF")},
             kProps, -90);
        Transform* glass = Node("Glass", r, {0.9f, -2.0f, 0});
        Draw("Full", glass, {0, -0.1f, 0},
             Paint{.size = {0.8f, 1.0f}, .fill = Color::Hex("#F8F9FA")}, kProps);
        // Empty has the same place and size as Full and is drawn in front of it, so removing it
        // makes the glass look filled. The rim lies above both and stays.
        auto* empty = Draw("Empty", glass, {0, -0.1f, 0},
                           Paint{.size = {0.8f, 1.0f}, .fill = Color::Hex("#BDE0FE")}, kProps + 1);
        Draw("Rim", glass, {0, 0, 0},
             Paint{.size = {0.9f, 1.25f},
                   .fill = Color::Clear(),
                   .outline = Color::Hex("#6C757D"),
                   .outlineWidth = 0.05f},
             kProps + 2);
        Transform* pointer = Node("BarPoint", r, {-1.8f, kBarY, 0});
        Draw("Sprite", pointer, {0, 0.3f, 0},
             Paint{
                 .kind = ShapeKind::Triangle, .size = {0.35f, 0.3f}, .fill = Color::Hex("#212529")},
             kMover, 180);
        auto* game = pointer->gameObject()->AddComponent<PourHuman>();
        // Pointer, area and both marks share the height kBarY, so y is the axis that stays put and
        // the distance is purely horizontal. The marks at -1.8 and 1.8 keep the pointer inside the
        // bar, which ends at -2.0 and 2.0.
        SetUpSweep(*game, lc,
                   {.left = Node("BoundaryLeft", r, {-1.8f, kBarY, 0}),
                    .right = Node("BoundaryRight", r, {1.8f, kBarY, 0}),
                    .check = pointer,
                    .target = area,
                    .distanceMatch = 0.2f,
                    .axis = TypeRangeCheck::CheckY,
                    .speedLoop = 1.5f,
                    .hint = TapHint(r, {0.7f, kBarY + 0.55f, 0}, kRed)->gameObject()});
        game->barPoint = pointer;
        game->areaPoint = area;
        game->humanPour = jug;
        // Turning by -110 degrees about the corner takes the spout from (0.05, 1.15) to about
        // (1.06, -0.44) in the jug's frame. With the jug at (-0.3, -0.4) that is (0.76, -0.84) in
        // the level, above the glass, which spans x 0.45 to 1.35 and has its rim at about -1.38.
        game->targetRotate = {0, 0, -110};
        game->objectDe = {empty->gameObject()};
        game->objChangeColor = {pointer->Find("Sprite")->GetComponent<SpriteRenderer>()};
    });
}

// The clipper sweeps to the left of the head and meets the strand through trigger boxes. Its box
// ends at x = -1.45 and the strand begins at -0.4, so the two do not touch while the sweep goes
// on, whatever the height.
PrefabRef CutHairTemplate() {
    return MakePrefab("CutHair", [](GameObject& root) {
        LevelController* lc =
            SetUpLevel(root, TypeMiniGame::Lv15, {TypeDifficulty::Level1, TypePos::Left, 1.4f},
                       Color::Hex("#F1FAEE"), "Shave the marked strand!");
        Transform* r = root.transform();
        constexpr float kHairY = 0.2f;
        Draw("Head", r, {0.7f, -0.6f, 0},
             Paint{.kind = ShapeKind::Circle,
                   .size = {2.4f, 2.6f},
                   .fill = Color::Hex("#F4C095"),
                   .outline = Color::Hex("#C98E5A"),
                   .outlineWidth = 0.05f},
             kScenery);
        // The plain strands lie 0.6 above and below the marked one at 0.2, leaving it a lane of
        // its own.
        for (float y : {0.8f, -0.4f})
            Draw("Hair", r, {0.7f, y, 0},
                 Paint{.kind = ShapeKind::Capsule,
                       .size = {2.2f, 0.4f},
                       .fill = Color::Hex("#6F4518")},
                 kScenery + 1);
        Transform* strand = Node("Strand", r, {0.7f, kHairY, 0});
        Draw("Sprite", strand, {0, 0, 0},
             Paint{.kind = ShapeKind::Capsule,
                   .size = {2.2f, 0.45f},
                   .fill = Color::Hex("#9C6644"),
                   .outline = kRed,
                   .outlineWidth = 0.04f},
             kScenery + 2);
        // The box is 0.3 high although the strand is drawn 0.45 high. The clipper's box is 0.3
        // high too, so they overlap only while the centres are less than 0.3 apart in height,
        // which keeps the plain strands' lanes, 0.6 away, clear of it. The strand needs no body,
        // as the clipper has one.
        Box(strand, {2.2f, 0.3f}, CutHair::kHairTag, true, false);
        Transform* aim = Node("TargetObje", r, {-1.9f, kHairY, 0});
        // The two guides stand in for the tap hint, which is why the sweep below gets a null one.
        // They lie 0.4 from the strand's middle and the clipper is 0.45 high, so a centred clipper
        // has about 0.175 to spare on each side, close to the match radius of 0.18.
        Transform* high = Draw("GuideHigh", r, {-1.9f, kHairY + 0.4f, 0},
                               Paint{.size = {0.9f, 0.04f}, .fill = kRed}, kHint)
                              ->transform();
        Transform* low = Draw("GuideLow", r, {-1.9f, kHairY - 0.4f, 0},
                              Paint{.size = {0.9f, 0.04f}, .fill = kRed}, kHint)
                             ->transform();
        Transform* clipper = Node("Clipper", r, {-1.9f, 0, 0});
        Draw("Sprite", clipper, {0, 0, 0},
             Paint{.kind = ShapeKind::RoundedRectangle,
                   .size = {0.8f, 0.45f},
                   .fill = Color::Hex("#343A40"),
                   .cornerRadius = 0.12f,
                   .label = "ZZZ",
                   .labelColor = Color::Hex("#F8F9FA")},
             kMover);
        Draw("Blade", clipper, {0.45f, 0, 0},
             Paint{.size = {0.12f, 0.45f}, .fill = Color::Hex("#ADB5BD")}, kMover);
        Box(clipper, {0.9f, 0.3f}, nullptr, true, true);
        auto* game = clipper->gameObject()->AddComponent<CutHair>();
        VerticalSweep(*game, lc, r, -1.9f, -1.8f, 1.6f, clipper, aim, 0.18f, 1.4f, nullptr);
        game->targetObje = aim;
        game->maskObj = strand->gameObject();
        game->machineCut = clipper;
        // Counted to the right from x = -1.9, 4.5 units end at 2.6, beyond the strand's right end
        // at 1.8.
        game->distanceMove = 4.5f;
        game->hintObjHigh = high->gameObject();
        game->hintObjLower = low->gameObject();
        game->objChangeColor = {clipper->Find("Sprite")->GetComponent<SpriteRenderer>()};
    });
}

// The blade is 0.9 wide around kColumn, so its right edge is at -0.75 + 0.45 = -0.3, exactly the
// meat's left edge at 0.6 - 0.9. Moving the slabs or resizing the blade means recomputing kColumn.
PrefabRef CutMeatTemplate() {
    return MakePrefab("CutMeat", [](GameObject& root) {
        LevelController* lc =
            SetUpLevel(root, TypeMiniGame::Lv16, {TypeDifficulty::Level1, TypePos::Left, 1.4f},
                       Color::Hex("#FFF3E0"), "Cut on the line!");
        Transform* r = root.transform();
        // The cleaver sweeps along the meat's left edge; its height against the cut decides.
        constexpr float kColumn = -0.75f;
        auto* game = Node("Cleaver", r, {kColumn, 0, 0})->gameObject()->AddComponent<CutMeat>();
        // Three slabs, one per start side, cut at their own height; the lower piece falls.
        const float cutYs[] = {0.6f, 1.0f, 0.2f};
        // Each slab spans -0.6 to 1.8 and is split at its cut height. For a cut at 0.6 the top is
        // 1.2 high around 1.2 and the lower piece 1.2 high around 0, so they meet at 0.6 without a
        // gap. A cut has to stay between -0.6 and 1.8, or one of the heights turns negative.
        for (int i = 0; i < 3; ++i) {
            Transform* slab = Node("Meat" + std::to_string(i), r, {0.6f, 0, 0});
            Draw("Top", slab, {0, (1.8f + cutYs[i]) / 2, 0},
                 Paint{.kind = ShapeKind::RoundedRectangle,
                       .size = {1.8f, 1.8f - cutYs[i]},
                       .fill = Color::Hex("#D62828"),
                       .cornerRadius = 0.2f},
                 kProps);
            Transform* piece = Node("MeatDrop", slab, {0, (cutYs[i] - 0.6f) / 2, 0});
            Draw("Sprite", piece, {0, 0, 0},
                 Paint{.kind = ShapeKind::RoundedRectangle,
                       .size = {1.8f, cutYs[i] + 0.6f},
                       .fill = Color::Hex("#E85D5D"),
                       .cornerRadius = 0.2f},
                 kProps);
            auto* body = piece->gameObject()->AddComponent<Rigidbody2D>();
            // Without this the piece would drop out of the slab as soon as the physics runs,
            // before any tap.
            body->SetGravityScale(0);
            // The box is solid, not a trigger, so that the piece can come to rest on the pan. It
            // takes the piece's full drawn size, and the tag is the one ScaleAnim names for meat.
            Box(piece, {1.8f, cutYs[i] + 0.6f}, ScaleAnim::kMeatTag, false, false);
            Draw("Line", slab, {0, cutYs[i], 0},
                 Paint{.size = {1.9f, 0.05f}, .fill = Color::White()}, kProps + 1);
            // The three slabs occupy the same spot, so just one may be active at a time.
            slab->gameObject()->SetActive(i == 0);
            // Both arrays use the same index as cutYs; a slab and its falling body must stay
            // paired, or the wrong piece would be released.
            game->meat[size_t(i)] = slab->gameObject();
            game->meatDrop[size_t(i)] = body;
        }
        // The body, the aim and the tap hint are all set for slab 0, the one left active above.
        // Hint1 and Hint2 hold the cut heights of slabs 1 and 2 at the cleaver's column.
        game->rigidMeatDrop = game->meatDrop[0];
        game->hint1 = Node("Hint1", r, {kColumn, cutYs[1], 0});
        game->hint2 = Node("Hint2", r, {kColumn, cutYs[2], 0});
        Transform* aim = Node("TargetObje", r, {kColumn, cutYs[0], 0});
        Transform* cleaver = game->transform();
        Draw("Blade", cleaver, {0, 0, 0},
             Paint{.size = {0.9f, 0.6f},
                   .fill = Color::Hex("#ADB5BD"),
                   .outline = Color::Hex("#495057"),
                   .outlineWidth = 0.03f},
             kMover);
        Draw(
            "Handle", cleaver, {-0.65f, 0.15f, 0},
            Paint{.kind = ShapeKind::Capsule, .size = {0.5f, 0.16f}, .fill = Color::Hex("#6F4518")},
            kMover);
        // The sweep from -1.2 to 1.6 takes in all three cut heights, 0.2, 0.6 and 1.0. The hint
        // hangs on the root and not on the aim, so moving the aim does not carry it along.
        VerticalSweep(*game, lc, r, kColumn, -1.2f, 1.6f, cleaver, aim, 0.15f, 1.4f,
                      TapHint(r, {-2.05f, cutYs[0], 0}, kRed, 90, ""));
        game->targetObje = aim;
        game->machineCut = cleaver;
        game->distanceMove = 4.2f;
        game->valueScale = {1.5f, 2.0f, 2.5f};
        Transform* tag = Node("Require", r, {-1.7f, -1.5f, 0});
        Draw("Card", tag, {0, 0, 0},
             Paint{
                 .kind = ShapeKind::RoundedRectangle, .size = {1.4f, 0.6f}, .fill = Color::White()},
             kProps);
        game->txtScaleMeatRequire = level_kit::WorldText("Text", tag, {0, 0, 0}, "", 0.35f,
                                                         Color::Hex("#2B2D42"), kProps + 1);
        // The scale the piece lands on.
        Transform* scale = Node("Scale", r, {0.6f, -2.2f, 0});
        Draw("Pan", scale, {0, 0, 0},
             Paint{.kind = ShapeKind::RoundedRectangle,
                   .size = {2.4f, 0.3f},
                   .fill = Color::Hex("#ADB5BD"),
                   .cornerRadius = 0.1f},
             kScenery);
        Draw("Base", scale, {0, -0.7f, 0},
             Paint{.kind = ShapeKind::RoundedRectangle,
                   .size = {1.8f, 1.1f},
                   .fill = Color::Hex("#6C757D"),
                   .cornerRadius = 0.15f},
             kScenery);
        Draw("Screen", scale, {0, -0.7f, 0},
             Paint{.size = {1.2f, 0.5f}, .fill = Color::Hex("#E9FFE1")}, kScenery + 1);
        // The pan's top is at -2.2 + 0.15 = -2.05 and each piece's underside starts at -0.6, so
        // the fall is 1.45 whatever the cut. The pan is centred under the meat and wider, 2.4
        // against 1.8. It needs no body because the falling piece brings one.
        Box(scale, {2.4f, 0.3f}, nullptr, false, false);
        auto* anim = scale->gameObject()->AddComponent<ScaleAnim>();
        anim->cutMeat = game;
        anim->txtScale = level_kit::WorldText("TxtScale", scale, {0, -0.7f, 0}, "0", 0.35f,
                                              Color::Black(), kScenery + 2);
        // The reading starts hidden, so the screen is blank until the text is switched on.
        anim->txtScale->gameObject()->SetActive(false);
        game->objChangeColor = {cleaver->Find("Blade")->GetComponent<SpriteRenderer>()};
    });
}

// The target is the fire itself, not a fixed mark, so the height to hit changes as the fire moves.
// The sweep from -3.2 to 1.8 covers the whole climb, which starts at -3.0 and has its end mark at
// 1.8.
PrefabRef ExtinguishthefireTemplate() {
    return MakePrefab("Extinguishthefire", [](GameObject& root) {
        LevelController* lc =
            SetUpLevel(root, TypeMiniGame::Lv17, {TypeDifficulty::Level1, TypePos::Left, 1.6f},
                       Color::Hex("#D7E3FC"), "Spray the fire before it climbs!");
        Transform* r = root.transform();
        Draw("House", r, {1.3f, -0.6f, 0},
             Paint{.size = {2.4f, 5.4f}, .fill = Color::Hex("#E9C46A")}, kScenery);
        for (float y : {1.2f, -0.3f, -1.8f})
            Draw("Window", r, {1.3f, y, 0},
                 Paint{.size = {0.9f, 0.8f}, .fill = Color::Hex("#264653")}, kScenery + 1);
        Transform* fire = Node("Fire", r, {1.3f, -3.0f, 0});
        Draw("Flame", fire, {0, 0, 0},
             Paint{.kind = ShapeKind::Star,
                   .size = {1.2f, 0.9f},
                   .fill = Color::Hex("#F77F00"),
                   .outline = Color::Hex("#D62828"),
                   .outlineWidth = 0.05f,
                   .points = 6,
                   .innerRatio = 0.6f},
             kProps);
        // The fire carries a kinematic body because it moves while its box has to keep registering
        // contacts.
        Box(fire, {1.2f, 0.7f}, Extinguishthefire::kMatchTag, false, true);
        Transform* hose = Node("Hose", r, {-2.1f, 0, 0});
        Draw("Nozzle", hose, {0, 0, 0},
             Paint{.kind = ShapeKind::RoundedRectangle,
                   .size = {0.7f, 0.3f},
                   .fill = Color::Hex("#2A9D8F"),
                   .cornerRadius = 0.1f},
             kMover);
        // The jet is a child of the hose and so leaves at the height where the hose stopped. It
        // spans x -1.8 to 0.8 in the level and just reaches into the flame, whose left edge is at
        // 0.7.
        Transform* jet = Draw("Water", hose, {1.6f, 0, 0},
                              Paint{.kind = ShapeKind::Capsule,
                                    .size = {2.6f, 0.22f},
                                    .fill = Color(0.3f, 0.6f, 1, 0.85f)},
                              kMover - 1)
                             ->transform();
        jet->gameObject()->SetActive(false);
        Transform* tip = Node("ObjCheck", hose, {0.36f, 0, 0});
        auto* game = hose->gameObject()->AddComponent<Extinguishthefire>();
        // The tip is at x = -1.74 and the fire at 1.3, so they stay 3.04 apart sideways and a
        // plane distance could not come within 0.3. The radius suits a comparison of heights. The
        // hint is a child of the fire and climbs with it.
        VerticalSweep(*game, lc, r, -2.1f, -3.2f, 1.8f, tip, fire, 0.3f, 1.6f,
                      TapHint(fire, {0, 0.8f, 0}, kRed, 0, "SPRAY!"));
        game->fire = fire;
        game->timeFire = 7;
        game->posEndFire = Node("PosEndFire", r, {1.3f, 1.8f, 0});
        game->water = jet->gameObject();
        game->objChangeColor = {hose->Find("Nozzle")->GetComponent<SpriteRenderer>()};
    });
}

// The parts of the drill are split by role: the root is swept, Body holds the sprites and the
// shake, and Tip and ObjCheck are siblings of Body, so shaking the sprites does not shift the
// contact box or the tested point.
PrefabRef DrillControllerTemplate() {
    return MakePrefab("DrillController", [](GameObject& root) {
        LevelController* lc =
            SetUpLevel(root, TypeMiniGame::Lv18, {TypeDifficulty::Level1, TypePos::Right, 1.5f},
                       Color::Hex("#EDEDE9"), "Drill the screw in!");
        Transform* r = root.transform();
        constexpr float kBoardTop = -1.2f, kSweepY = 1.2f;
        Transform* board = Node("Board", r, {0, kBoardTop - 0.5f, 0});
        Draw("Sprite", board, {0, 0, 0}, Paint{.size = {5.4f, 1.0f}, .fill = Color::Hex("#BC8A5F")},
             kScenery);
        Box(board, {5.4f, 1.0f}, GetInterative::kCheckColFirstTag, false, false);
        // The stem's lower end is at -0.85 - 0.45 = -1.3, a little below the board's top at -1.2,
        // so the screw looks already set in the wood.
        Transform* screw = Node("Screw", r, {0.6f, kBoardTop + 0.35f, 0});
        Draw("Head", screw, {0, 0.25f, 0},
             Paint{.kind = ShapeKind::Ellipse, .size = {0.6f, 0.2f}, .fill = Color::Hex("#6C757D")},
             kProps + 1);
        Draw("Stem", screw, {0, -0.1f, 0},
             Paint{.size = {0.14f, 0.7f}, .fill = Color::Hex("#ADB5BD")}, kProps);
        Box(screw, {0.6f, 0.3f}, GetInterative::kMatchTag, false, false);
        // The mark is a child of the screw and follows it sideways. Its offset is 1.2 + 1.2 - 0.35
        // = 2.05, which from the screw's height of -0.85 leads back to 1.2, the sweep's height, so
        // that only the horizontal distance counts.
        Transform* mark = Node("PosTargetCheck", screw, {0, kSweepY - kBoardTop - 0.35f, 0});

        Transform* drill = Node("Drill", r, {0, kSweepY, 0});
        Transform* body = Node("Body", drill, {0, 0, 0});
        Draw("Case", body, {0, 0.45f, 0},
             Paint{.kind = ShapeKind::RoundedRectangle,
                   .size = {0.7f, 0.9f},
                   .fill = Color::Hex("#FFB703"),
                   .cornerRadius = 0.15f},
             kMover);
        Draw(
            "Bit", body, {0, -0.25f, 0},
            Paint{.kind = ShapeKind::Triangle, .size = {0.2f, 0.5f}, .fill = Color::Hex("#495057")},
            kMover, 180);
        auto* shake = body->gameObject()->AddComponent<ObjectShake>();
        shake->shakeDistance = 0.05f;
        shake->shakeStrength = 0.05f;
        Transform* tip = Node("Tip", drill, {0, -0.5f, 0});
        Box(tip, {0.2f, 0.1f}, nullptr, true, true);
        auto* contact = tip->gameObject()->AddComponent<GetInterative>();
        // The tip stays switched off during the sweep, so its trigger can report nothing until it
        // is activated.
        tip->gameObject()->SetActive(false);
        Transform* check = Node("ObjCheck", drill, {0, 0, 0});
        auto* game = drill->gameObject()->AddComponent<DrillController>();
        SetUpSweep(*game, lc,
                   {.left = Node("BoundaryLeft", r, {-1.8f, kSweepY, 0}),
                    .right = Node("BoundaryRight", r, {1.8f, kSweepY, 0}),
                    .check = check,
                    .target = mark,
                    .distanceMatch = 0.18f,
                    .axis = TypeRangeCheck::CheckY,
                    .speedLoop = 1.5f,
                    .speedDrop = 0.6f,
                    .hint = TapHint(screw, {0, 0.9f, 0}, kRed)->gameObject()});
        // The link goes both ways: the contact reports to the game, and the game holds the
        // contact. Both have to be set here, after the two components exist.
        contact->moveLoop = game;
        game->getInterative = contact;
        game->objectShake = shake;
        game->targetObje = screw;
        // With the marks at -0.9 and 0.9 the screw stays well inside the sweep, which turns at
        // -1.8 and 1.8, and can be reached from either side.
        game->PosLvlLeft = Node("PosLvlLeft", r, {-0.9f, 0, 0});
        game->PosLvRight = Node("PosLvRight", r, {0.9f, 0, 0});
        // Drilled in, the bit sinks to the board; a miss stops on the board's top.
        game->target = Node("Target", r, {0, kBoardTop + 0.35f, 0});
        // The bit's point is 0.5 below the drill's origin. Here it ends at -0.65 - 0.5 = -1.15,
        // just above the board's top at -1.2; at Target it ends at -1.35, which is 0.15 inside the
        // wood.
        game->targetFail = Node("TargetFail", r, {0, kBoardTop + 0.55f, 0});
        game->speedSpiral = 1.2f;
        game->objChangeColor = {body->Find("Case")->GetComponent<SpriteRenderer>()};
    });
}
