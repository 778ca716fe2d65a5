// The bomb: a black bomb with its clock, three wires under it, each with a pointer bar and a safe
// mark; the marks' widths differ and the start side decides which wire gets which.
#include "minigames/kit/level_kit.h"
#include "minigames/kit/world_text.h"
#include "minigames/own_sweep/cut_line_boom.h"
#include "minigames/own_sweep/own_sweep_templates.h"

using namespace engine;
using namespace level_kit;

namespace {
// The wires reach from -2.2 to 2.2, but a pointer bar travels only from -1.8 to 1.8 and so turns
// 0.4 short of each end. Every pairing of safe position and mark stays inside that travel: the
// widest mark at -1.0 reaches -1.3, and at 0.9 it reaches 1.2.
constexpr float kWireHalf = 2.2f;
constexpr float kSweepHalf = 1.8f;
// Listed from the top wire down. The same index picks a wire's height, safe position, name and
// colour, so the order must match in all four.
constexpr float kWireYs[] = {0.3f, -0.8f, -1.9f};
constexpr float kSafeXs[] = {-1.0f, 0.9f, 0.2f};       // by wire
// Half widths, since a hit is measured from the centre of a mark. They follow the mark's index,
// which need not be the index of the wire it ends up on.
constexpr float kMarkHalves[] = {0.3f, 0.26f, 0.22f};  // by mark
const char* const kWireNames[] = {"Yellow", "Blue", "Red"};

// The index must be 0 to 2, as the array is read without a check. The array is static, so the hex
// strings are parsed once.
Color WireColor(int i) {
    static const Color colors[] = {Color::Hex("#FFD60A"), Color::Hex("#3A86FF"),
                                   Color::Hex("#E63946")};
    return colors[i];
}

// The whole wire and its two cut ends share this paint and differ only in length, so swapping one
// for the other does not change the look of the wire.
Paint WirePaint(int i, float length) {
    return Paint{.kind = ShapeKind::Capsule,
                 .size = {length, 0.22f},
                 .fill = WireColor(i),
                 .outline = Color::Hex("#343A40"),
                 .outlineWidth = 0.03f};
}
}  // namespace

PrefabRef CutLineBoomTemplate() {
    return MakePrefab("CutLineBoom", [](GameObject& root) {
        LevelController* lc =
            SetUpLevel(root, TypeMiniGame::Lv12, {TypeDifficulty::Level1, TypePos::Middle, 1.2f},
                       Color::Hex("#E5E5E5"), "Cut yellow, blue, red in the green!");
        Transform* r = root.transform();
        auto* game = Node("Bomb", r, {0, 0, 0})->gameObject()->AddComponent<CutLineBoom>();
        game->levelController = lc;

        Transform* boom = Node("Boom", r, {0, 1.55f, 0});
        // The bomb is stacked by sorting order: fuse at kProps - 1, body at kProps, clock face one
        // above it and the digits one above that. Where fuse and body overlap, the body covers the
        // fuse's lower end.
        Draw("Body", boom, {0, 0, 0},
             Paint{.kind = ShapeKind::Circle,
                   .size = {1.5f, 1.5f},
                   .fill = Color::Hex("#212529"),
                   .outline = Color::Hex("#495057"),
                   .outlineWidth = 0.05f},
             kProps);
        Draw("Fuse", boom, {0.55f, 0.72f, 0},
             Paint{
                 .kind = ShapeKind::Capsule, .size = {0.12f, 0.45f}, .fill = Color::Hex("#8D6E63")},
             kProps - 1, -35);
        Draw("Clock", boom, {0, 0, 0},
             Paint{.kind = ShapeKind::RoundedRectangle,
                   .size = {1.1f, 0.5f},
                   .fill = Color::Hex("#1B4332"),
                   .cornerRadius = 0.08f},
             kProps + 1);
        game->txtCountDown = level_kit::WorldText("TxtCountDown", boom, {0, 0, 0}, "00:30", 0.36f,
                                                  Color::Hex("#80FF72"), kProps + 2);
        game->boom = boom;

        Transform* blast = Node("Blast", r, {0, 0.2f, 0});
        Draw("Star", blast, {0, 0, 0},
             Paint{.kind = ShapeKind::Star,
                   .size = {2.2f, 2.2f},
                   .fill = Color::Hex("#FF9F1C"),
                   .outline = Color::Hex("#E63946"),
                   .outlineWidth = 0.08f,
                   .points = 10,
                   .innerRatio = 0.55f,
                   .label = "BOOM!",
                   .labelColor = Color::Hex("#6A040F")},
             kHint + 5);
        // A scale of zero hides the star and its label together until ExplosionBoom grows this
        // node to 2.5. The star, drawn 2.2 wide, then spans 2.2 * 2.5 = 5.5 units.
        blast->SetLocalScale({0, 0, 0});
        auto* bumzz = blast->gameObject()->AddComponent<BoomBumzz>();
        bumzz->duringScale = 0.5f;
        game->boomBumzz = bumzz;

        // Both sit at the level root's y 0, not at a wire's height. The wires stand at x 0, so
        // these x values equal the bars' own local ends of travel.
        game->boundaryLeft = Node("BoundaryLeft", r, {-kSweepHalf, 0, 0});
        game->boundaryRight = Node("BoundaryRight", r, {kSweepHalf, 0, 0});
        std::array<Transform*, 3> bars{};
        std::array<LineBoomAnimCut*, 3> cuts{};
        std::array<Transform*, 3> wires{};
        for (int i = 0; i < 3; ++i) {
            const float y = kWireYs[i];
            Transform* wire = Node(std::string("Line") + kWireNames[i], r, {0, y, 0});
            // The wire runs up into the bomb on its left.
            const float leadX = -kWireHalf - 0.15f * float(i), topY = 1.3f + 0.15f * float(i);
            // Each further wire has its lead 0.15 more to the left and 0.15 higher, which keeps
            // the three leads apart. For the top wire the lead stands at x -2.2 and runs from 0.3
            // up to 1.3: it is 1.05 long and centred 0.5 above the wire. The extra 0.05 closes the
            // corners.
            Draw("Lead", wire, {leadX, (topY - y) / 2, 0},
                 Paint{.size = {0.1f, topY - y + 0.05f}, .fill = WireColor(i)}, kScenery + i);
            // This stretch runs from the lead to x -0.5, which is inside the bomb's circle. For
            // the top wire it is 1.7 long and centred at -1.35.
            Draw("LeadIn", wire, {(leadX - 0.5f) / 2, topY - y, 0},
                 Paint{.size = {-0.5f - leadX, 0.1f}, .fill = WireColor(i)}, kScenery + i);
            auto* cut = wire->gameObject()->AddComponent<LineBoomAnimCut>();
            cut->barOrigin =
                Draw("Whole", wire, {0, 0, 0}, WirePaint(i, 2 * kWireHalf), kScenery + 5);
            // The two cut ends, shown by the cut, with a gap between them at the safe mark.
            const float gapX = kSafeXs[i];
            // The gap is 0.3 wide and centred on gapX. For the yellow wire, with gapX -1.0, the
            // left end is 1.05 long and the right end 3.05, which with the gap add up to the full
            // 4.4.
            const float leftLen = gapX - 0.15f + kWireHalf, rightLen = kWireHalf - gapX - 0.15f;
            // Each end is centred half its own length in from the wire's outer tip, so the tips
            // stay at -2.2 and 2.2 whatever the gap position.
            cut->spriteRendererLeft = Draw("CutLeft", wire, {-kWireHalf + leftLen / 2, 0, 0},
                                           WirePaint(i, leftLen), kScenery + 5);
            cut->spriteRendererRight = Draw("CutRight", wire, {kWireHalf - rightLen / 2, 0, 0},
                                            WirePaint(i, rightLen), kScenery + 5);
            // The ends are made transparent rather than inactive because CutLineAction only fades
            // their alpha to 1 and would not activate them.
            for (auto* end : {cut->spriteRendererLeft.get(), cut->spriteRendererRight.get()})
                end->SetColor(Color(1, 1, 1, 0));
            game->listPosSafeArea[size_t(i)] = Node("SafePos", wire, {gapX, 0, 0});

            Transform* bar =
                Node(std::string("BarPoint") + kWireNames[i], wire, {-kSweepHalf, 0, 0});
            // The sprite is a child of the bar, so moving the bar carries it along while the cut
            // can fade the sprite alone.
            cut->poinBar = Draw("Sprite", bar, {0, 0, 0},
                                Paint{.kind = ShapeKind::RoundedRectangle,
                                      .size = {0.12f, 0.6f},
                                      .fill = Color::Hex("#F8F9FA"),
                                      .outline = Color::Hex("#212529"),
                                      .outlineWidth = 0.04f,
                                      .cornerRadius = 0.05f},
                                kMover);
            // Only the yellow wire's pointer is active in the finished prefab; the other two bars
            // are built but switched off.
            bar->gameObject()->SetActive(i == 0);
            bars[size_t(i)] = bar;
            cuts[size_t(i)] = cut;
            wires[size_t(i)] = wire;
        }
        // The three safe marks, by width; the start side places them on the wires.
        for (int m = 0; m < 3; ++m) {
            // Under a wire, so the blast takes the marks away with the wires.
            Transform* mark = Node("AreaPoint" + std::to_string(m), wires[size_t(m)], {0, 0, 0});
            // The renderer goes on the mark node itself, not on a child, so the transform kept in
            // areaPoint is the one that carries the sprite.
            mark->gameObject()->AddComponent<SpriteRenderer>()->SetSprite(
                MakeSprite(Paint{.kind = ShapeKind::RoundedRectangle,
                                 .size = {2 * kMarkHalves[m], 0.46f},
                                 .fill = Color(0.2f, 0.8f, 0.3f, 0.55f),
                                 .outline = Color::Hex("#2D6A4F"),
                                 .outlineWidth = 0.03f,
                                 .cornerRadius = 0.06f}));
            // One order above the wires at kScenery + 5; the fill's alpha of 0.55 lets the wire
            // show through.
            mark->GetComponent<SpriteRenderer>()->SetSortingOrder(kScenery + 6);
            game->areaPoint[size_t(m)] = mark;
            // The tolerance comes from the same number as the drawn width, so what looks green is
            // what counts: mark 0 is drawn 0.6 wide and allows 0.3 to either side.
            game->distanceMatch[size_t(m)] = kMarkHalves[m];
        }
        game->barPointYellow = bars[0];
        game->barPointBlue = bars[1];
        game->barPointRed = bars[2];
        game->lineYellowCuted = cuts[0];
        game->lineBlueCuted = cuts[1];
        game->lineRedCuted = cuts[2];
        game->distanceMatchSort = {0, 0, 0};
        game->speedLoopVertical = 1.2f;
        // The lookup depends on the child name "Sprite" given to the bar's drawing above, so the
        // two must be renamed together.
        for (Transform* bar : bars)
            game->objChangeColor.push_back(bar->Find("Sprite")->GetComponent<SpriteRenderer>());
    });
}
