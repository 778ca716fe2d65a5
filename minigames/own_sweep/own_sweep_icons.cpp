// The list tiles of the games with their own sweep: each shows its scene at a glance.
#include <cmath>

#include "core/tile_icon.h"
#include "minigames/own_sweep/own_sweep_templates.h"

using namespace engine;
using tile_icon::Hex;
using tile_icon::Labelled;
using tile_icon::Layer;
using K = ShapeKind;

namespace {
// The sweeping pointer under most of these games: a bar with its good zone and the pointer.
void SweepBar(std::vector<Layer>& l, float zoneX, float pointerX) {
    // The bar spans x 20 to 200 and the zone is 34 wide, so zoneX has to stay between 37 and 183
    // to keep the zone on the bar.
    l.push_back(Hex(K::RoundedRectangle, {110, 22}, {180, 18}, "#FFFFFF", 0, "#3D5A80", 2));
    l.push_back(Hex(K::Rectangle, {zoneX, 22}, {34, 14}, "#52B788"));
    l.push_back(Hex(K::Triangle, {pointerX, 42}, {16, 14}, "#293241", 180));
}

SpritePtr HalfChallenge() {
    std::vector<Layer> l = {
        Hex(K::Rectangle, {110, 96}, {200, 46}, "#DDA15E", 0, "#BC6C25", 3),
        Hex(K::Rectangle, {60, 96}, {60, 3}, "#BC6C25"),
        Hex(K::Rectangle, {160, 96}, {60, 3}, "#BC6C25"),
        Labelled(K::RoundedRectangle, {54, 160}, {84, 40}, "#FFFFFF", "50%", "#2B2D42", 28),
        Labelled(K::RoundedRectangle, {166, 160}, {84, 40}, "#FFFFFF", "50%", "#2B2D42", 28),
        Hex(K::Polygon, {110, 172}, {40, 110}, "#CED4DA", 0, "#6C757D", 3),
        Hex(K::RoundedRectangle, {110, 226}, {56, 28}, "#D62828", 0, "#6A040F", 2),
    };
    // Index 5 is the blade, so a layer added ahead of it in the list shifts this index. Vertices
    // are fractions of the layer's box with y upwards: (0.5, 0) is the tip, at y 172 - 55 = 117.
    l[5].shape.vertices = {{0, 0.15f}, {0.5f, 0}, {1, 0.15f}, {1, 1}, {0, 1}};
    // Teeth up the blade's left edge, every 18 units from y 128 to 200. The blade's box starts at
    // x 90, so teeth centred on 96 stay inside it.
    for (int i = 0; i < 5; ++i)
        l.push_back(Hex(K::Triangle, {96, 128 + i * 18.0f}, {10, 10}, "#6C757D", 90));
    SweepBar(l, 110, 114);
    return tile_icon::Draw(Color::Hex("#E9F5DB"), l);
}

SpritePtr CutBread() {
    std::vector<Layer> l = {
        Hex(K::Rectangle, {110, 40}, {220, 20}, "#B08968"),
    };
    // Slices 30 wide every 34 units leave gaps of 4. The third one spans x 93 to 123, and the
    // loaf, pushed later and starting at x 110, hides its right part.
    for (int i = 0; i < 3; ++i)
        l.push_back(
            Hex(K::RoundedRectangle, {40 + i * 34.0f, 96}, {30, 90}, "#F4D58D", 0, "#BC6C25", 3));
    l.push_back(Hex(K::RoundedRectangle, {160, 98}, {100, 96}, "#E09F3E", 0, "#9C6644", 4));
    l.push_back(Hex(K::Ellipse, {150, 124}, {40, 10}, "#F4D58D", -15));
    l.push_back(Hex(K::Ellipse, {176, 108}, {30, 8}, "#F4D58D", -15));
    l.push_back(Hex(K::Polygon, {118, 196}, {26, 80}, "#DEE2E6", 0, "#6C757D", 2));
    // back() is still the blade here, so this has to run before the next push. The lower edge
    // drops from 0.2 to 0 of the height, 16 units of 80, which puts the tip at the lower right.
    l.back().shape.vertices = {{0, 0.2f}, {1, 0}, {1, 1}, {0, 1}};
    l.push_back(Hex(K::RoundedRectangle, {118, 234}, {22, 34}, "#343A40"));
    l.push_back(Hex(K::Triangle, {118, 150}, {14, 10}, "#EF476F", 180));
    return tile_icon::Draw(Color::Hex("#FFF1E6"), l);
}

SpritePtr CutLineBoom() {
    std::vector<Layer> l = {
        Hex(K::Circle, {110, 140}, {130, 130}, "#212529", 0, "#000000", 3),
        Hex(K::Ellipse, {80, 172}, {30, 18}, "#495057", 30),
        Hex(K::Capsule, {150, 214}, {8, 40}, "#7F5539", -35),
        Hex(K::Star, {166, 232}, {26, 26}, "#FFB703"),
        Labelled(K::RoundedRectangle, {110, 140}, {90, 40}, "#000000", "0:05", "#FF1E1E", 30),
    };
    const char* wires[] = {"#FFD60A", "#3A86FF", "#E63946"};
    for (int i = 0; i < 3; ++i)
        l.push_back(Hex(K::Capsule, {110, 82 - i * 16.0f}, {190, 10}, wires[i], 0));
    // Centred on the middle wire, the cut runs from y 40 to 92. The wires fill y 45 to 87, so it
    // crosses all three; wider wire spacing needs a taller cut.
    l.push_back(Hex(K::Rectangle, {150, 66}, {6, 52}, "#FFFFFF"));
    return tile_icon::Draw(Color::Hex("#FFE5D9"), l);
}

SpritePtr CatchBall() {
    std::vector<Layer> l = {
        Hex(K::Rectangle, {110, 76}, {220, 56}, "#52B788"),
        Hex(K::Rectangle, {110, 160}, {180, 100}, "#FFFFFF30", 0, "#FFFFFF", 6),
    };
    // The goal spans x 20 to 200, so five lines every 30 units make six equal columns.
    for (int i = 1; i < 6; ++i)
        l.push_back(Hex(K::Rectangle, {20 + i * 30.0f, 160}, {2, 96}, "#FFFFFF80"));
    for (int i = 1; i < 4; ++i)
        l.push_back(Hex(K::Rectangle, {110, 110 + i * 25.0f}, {176, 2}, "#FFFFFF80"));
    l.push_back(Hex(K::Circle, {76, 176}, {28, 28}, "#F4C7A1"));
    l.push_back(Hex(K::RoundedRectangle, {76, 138}, {36, 50}, "#F77F00"));
    l.push_back(Hex(K::Capsule, {104, 158}, {10, 40}, "#F77F00", -60));
    l.push_back(Hex(K::Circle, {152, 134}, {38, 38}, "#FFFFFF", 0, "#212529", 3));
    l.push_back(Hex(K::Polygon, {152, 134}, {14, 14}, "#212529"));
    l.back().shape.sides = 5;
    SweepBar(l, 160, 156);
    return tile_icon::Draw(Color::Hex("#BDE0FE"), l);
}

// The top bun is an ellipse from y 135 to 209 whose lower part is painted over by a rectangle
// reaching up to y 162, leaving a flat-bottomed dome. That rectangle must come after the bun in
// the list and keep the tile's background colour, or it shows up as a box.
SpritePtr PerfectBurger() {
    return tile_icon::Draw(
        Color::Hex("#FFF3B0"),
        {Hex(K::Rectangle, {110, 226}, {180, 8}, "#6C757D"),
         Hex(K::RoundedRectangle, {110, 36}, {150, 30}, "#E09F3E", 0, "#9C6644", 3),
         Hex(K::RoundedRectangle, {110, 62}, {160, 26}, "#6F1D1B", 0, "#432818", 3),
         Hex(K::Polygon, {110, 80}, {160, 20}, "#FFC300"),
         Hex(K::Ellipse, {110, 92}, {170, 18}, "#70E000", 0, "#38B000", 2),
         Hex(K::Ellipse, {110, 104}, {130, 14}, "#E63946"),
         Hex(K::Ellipse, {110, 172}, {150, 74}, "#E09F3E", 0, "#9C6644", 3),
         Hex(K::Rectangle, {110, 148}, {156, 28}, "#FFF3B0"),
         Hex(K::Ellipse, {90, 186}, {10, 6}, "#FFF1E6", 20),
         Hex(K::Ellipse, {124, 192}, {10, 6}, "#FFF1E6", -20),
         Hex(K::Ellipse, {110, 176}, {10, 6}, "#FFF1E6"),
         Hex(K::Triangle, {110, 128}, {14, 10}, "#EF476F", 180),
         Hex(K::Capsule, {110, 210}, {6, 30}, "#6C757D")});
}

SpritePtr ShapeRotate() {
    const std::vector<Vec2> arrow = {{0.5f, 1}, {1, 0.6f},    {0.7f, 0.6f}, {0.7f, 0},
                                     {0.3f, 0}, {0.3f, 0.6f}, {0, 0.6f}};
    std::vector<Layer> l = {
        Hex(K::Polygon, {110, 122}, {100, 150}, "#1C7ED620", 0, "#1C7ED6", 4),
        Hex(K::Polygon, {110, 122}, {94, 144}, "#F59F00", -35, "#212529", 3),
    };
    // Both arrows share one set of vertices, so the tilted one keeps the outline's shape and still
    // looks like its match.
    l[0].shape.vertices = arrow;
    l[1].shape.vertices = arrow;
    // The spin, as an arc of dots ending in an arrowhead.
    for (int i = 0; i < 6; ++i) {
        // Dots run from 20 to 100 degrees in steps of 16, converted to radians for the cosine and
        // sine. The first lands at about (200, 155).
        float a = (20 + i * 16.0f) * 3.14159265f / 180;
        l.push_back(
            Hex(K::Circle, {110 + 96 * std::cos(a), 122 + 96 * std::sin(a)}, {9, 9}, "#F72585"));
    }
    // 2.1 radians is about 120 degrees, so the head sits just past the last dot, near (62, 205).
    // An upright triangle turned by 120 degrees points along 210, the direction of travel at that
    // spot of the circle.
    l.push_back(Hex(K::Triangle, {110 + 96 * std::cos(2.1f), 122 + 96 * std::sin(2.1f)}, {16, 26},
                    "#F72585", 120));
    return tile_icon::Draw(Color::Hex("#E7F5FF"), l);
}

const char* kDough = "#C68642";
const char* kCrust = "#8B4513";

// The white circle, 62 across, is the empty place of the head. The loose piece on the rail is 58
// across, so it would fit with 2 units to spare all round.
SpritePtr CookieMan() {
    return tile_icon::Draw(Color::Hex("#FFF3E0"),
                           {Hex(K::Rectangle, {110, 14}, {220, 28}, "#A47148"),
                            Hex(K::RoundedRectangle, {110, 36}, {150, 10}, "#ADB5BD"),
                            Hex(K::Capsule, {94, 58}, {22, 40}, kDough, 0, kCrust, 2),
                            Hex(K::Capsule, {126, 58}, {22, 40}, kDough, 0, kCrust, 2),
                            Hex(K::RoundedRectangle, {110, 100}, {70, 80}, kDough, 0, kCrust, 3),
                            Hex(K::Circle, {110, 112}, {10, 10}, "#FFFFFF"),
                            Hex(K::Circle, {110, 92}, {10, 10}, "#FFFFFF"),
                            Hex(K::Capsule, {62, 124}, {44, 18}, kDough, 0, kCrust, 2),
                            Hex(K::Circle, {110, 160}, {62, 62}, "#FFFFFF", 0, "#C98B5E", 2),
                            Hex(K::Rectangle, {110, 212}, {200, 4}, "#BCA58C"),
                            Hex(K::Circle, {164, 212}, {58, 58}, kDough, 0, kCrust, 3),
                            Hex(K::Circle, {154, 218}, {8, 8}, "#FFFFFF"),
                            Hex(K::Circle, {174, 218}, {8, 8}, "#FFFFFF"),
                            Hex(K::Triangle, {110, 190}, {18, 14}, "#D00000")});
}

// Both pairs of wings are centred 52 units either side of the body's x of 110. The upper pair is
// filled with the background colour so that just its outline shows; the solid pair sits 28 units
// lower and comes later in the list, so it covers the overlap. The body follows the wings to hide
// their inner edges.
SpritePtr MatchWings() {
    auto wing = [](Vec2 c, bool mirrored, const char* fill, const char* line) {
        tile_icon::Layer l = Hex(K::Polygon, c, {86, 50}, fill, 0, line, 3);
        l.shape.vertices = {{1, 0.75f},    {0.7f, 1},      {0.3f, 0.95f}, {0, 0.75f},
                            {0.1f, 0.3f},  {0.28f, 0.45f}, {0.45f, 0.1f}, {0.62f, 0.4f},
                            {0.8f, 0.05f}, {1, 0.35f}};
        if (mirrored)
            for (Vec2& p : l.shape.vertices)
                p.x = 1 - p.x;
        return l;
    };
    return tile_icon::Draw(
        Color::Hex("#10002B"),
        {Hex(K::Circle, {176, 214}, {40, 40}, "#FFF3B0"),
         wing({58, 140}, false, "#10002B", "#FFD60A"), wing({162, 140}, true, "#10002B", "#FFD60A"),
         wing({58, 112}, false, "#7B2CBF", "#3C096C"), wing({162, 112}, true, "#7B2CBF", "#3C096C"),
         Hex(K::Ellipse, {110, 96}, {54, 66}, "#5A189A"),
         Hex(K::Triangle, {98, 156}, {16, 22}, "#5A189A"),
         Hex(K::Triangle, {122, 156}, {16, 22}, "#5A189A"),
         Hex(K::Circle, {110, 138}, {46, 46}, "#5A189A"),
         Hex(K::Circle, {100, 142}, {10, 10}, "#FFD60A"),
         Hex(K::Circle, {120, 142}, {10, 10}, "#FFD60A"),
         Hex(K::Capsule, {110, 30}, {200, 14}, "#3E2723")});
}

SpritePtr CookieGame() {
    // The green arc over the piece in play, from 100 to 160 degrees.
    tile_icon::Layer arc = Hex(K::Polygon, {110, 120}, {204, 204}, "#38B000");
    // Walks the band's edge as one loop of 25 points: 0 to 12 follow the outer edge from 100 to
    // 160 degrees, then 13 to 24 return along the inner edge from 155 to 100. Running both edges
    // the same way would make the outline cross itself.
    for (int i = 0; i <= 24; ++i) {
        const float deg = i <= 12 ? 100 + 5.0f * float(i) : 160 - 5.0f * float(i - 12);
        const float r = i <= 12 ? 0.5f : 0.39f, rad = deg * 3.14159265f / 180;
        // Adding 0.5 puts the circle's centre in the middle of the unit box. In a box of 204 the
        // radii become 102 and about 80, inside the outer disc of radius 105 and clear of the
        // inner one of 75.
        arc.shape.vertices.push_back({0.5f + r * std::cos(rad), 0.5f + r * std::sin(rad)});
    }
    tile_icon::Layer star = Hex(K::Star, {110, 120}, {70, 70}, "#F2CC6B", 0, "#8B5A00", 3);
    star.shape.innerRatio = 0.45f;
    return tile_icon::Draw(Color::Hex("#FFE8D6"),
                           {Hex(K::Circle, {110, 120}, {210, 210}, "#CB997E", 0, "#6B705C", 4), arc,
                            Hex(K::Circle, {110, 120}, {150, 150}, "#E9B949", 0, "#B8860B", 3),
                            Hex(K::Circle, {110, 120}, {96, 96}, "#E9B949", 0, "#8B5A00", 2), star,
                            Hex(K::Triangle, {204, 120}, {22, 22}, "#D00000", 90),
                            Hex(K::Capsule, {146, 170}, {8, 70}, "#DEE2E6", -28, "#495057", 2)});
}

SpritePtr BuildBright() {
    // The gap between the ledges runs from x 54 to 166. The two laid planks are 36 apart, at 76
    // and 112, so the next belongs at 148; the third hangs at 160, still 12 units too far right.
    return tile_icon::Draw(
        Color::Hex("#CAF0F8"),
        {Hex(K::Rectangle, {110, 50}, {110, 100}, "#1D3557"),
         Hex(K::Rectangle, {27, 50}, {54, 100}, "#8D6E63", 0, "#5D4037", 2),
         Hex(K::Rectangle, {193, 50}, {54, 100}, "#8D6E63", 0, "#5D4037", 2),
         Hex(K::Rectangle, {27, 100}, {54, 8}, "#52B788"),
         Hex(K::Rectangle, {193, 100}, {54, 8}, "#52B788"),
         Hex(K::RoundedRectangle, {76, 92}, {40, 14}, "#F4A261", 0, "#9C6644", 2),
         Hex(K::RoundedRectangle, {112, 92}, {40, 14}, "#F4A261", 0, "#9C6644", 2),
         Hex(K::RoundedRectangle, {160, 150}, {40, 14}, "#F4A261", 0, "#9C6644", 2),
         Hex(K::Triangle, {160, 128}, {14, 12}, "#E63946", 180),
         Hex(K::Circle, {30, 120}, {30, 30}, "#E9C46A", 0, "#BC6C25", 2),
         Hex(K::Circle, {30, 120}, {14, 14}, "#E9C46A", 0, "#FFF1E6", 3),
         Hex(K::RoundedRectangle, {196, 124}, {30, 30}, "#4361EE"),
         Hex(K::Circle, {196, 158}, {34, 34}, "#F4C7A1", 0, "#C98B5E", 2),
         Hex(K::Ellipse, {196, 152}, {12, 8}, "#3D2B1F")});
}

}  // namespace

// The drawing functions share their names with game classes such as MatchWings and PerfectBurger,
// so including those classes' headers here would make the calls ambiguous. A type without a case
// of its own ends at the null.
SpritePtr OwnSweepIcon(TypeMiniGame type) {
    switch (type) {
        case TypeMiniGame::Lv10:
            return HalfChallenge();
        case TypeMiniGame::Lv11:
            return CutBread();
        case TypeMiniGame::Lv12:
            return CutLineBoom();
        case TypeMiniGame::Lv19:
            return CatchBall();
        case TypeMiniGame::Lv20:
            return PerfectBurger();
        case TypeMiniGame::Lv21:
            return ShapeRotate();
        case TypeMiniGame::Lv22:
            return CookieMan();
        case TypeMiniGame::Lv23:
            return MatchWings();
        case TypeMiniGame::Lv24:
            return CookieGame();
        case TypeMiniGame::Lv25:
            return BuildBright();
        default:
            return nullptr;
    }
}
