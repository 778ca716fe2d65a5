// The list tiles of the games with their own motion: each shows its scene at a glance.
#include <cmath>

#include "minigames/kit/icon_shapes.h"
#include "minigames/own_sweep/own_sweep_templates.h"

using namespace engine;
using level_kit::IconLabel;
using level_kit::IconShape;
using K = ShapeKind;

namespace {
const char* kDough = "#C68642";
const char* kCrust = "#8B4513";

SpritePtr CookieMan() {
    return tile_icon::Draw(
        Color::Hex("#FFF3E0"),
        {IconShape(K::Rectangle, {110, 14}, {220, 28}, "#A47148"),
         IconShape(K::RoundedRectangle, {110, 36}, {150, 10}, "#ADB5BD"),
         IconShape(K::Capsule, {94, 58}, {22, 40}, kDough, 0, kCrust, 2),
         IconShape(K::Capsule, {126, 58}, {22, 40}, kDough, 0, kCrust, 2),
         IconShape(K::RoundedRectangle, {110, 100}, {70, 80}, kDough, 0, kCrust, 3),
         IconShape(K::Circle, {110, 112}, {10, 10}, "#FFFFFF"),
         IconShape(K::Circle, {110, 92}, {10, 10}, "#FFFFFF"),
         IconShape(K::Capsule, {62, 124}, {44, 18}, kDough, 0, kCrust, 2),
         IconShape(K::Circle, {110, 160}, {62, 62}, "#FFFFFF", 0, "#C98B5E", 2),
         IconShape(K::Rectangle, {110, 212}, {200, 4}, "#BCA58C"),
         IconShape(K::Circle, {164, 212}, {58, 58}, kDough, 0, kCrust, 3),
         IconShape(K::Circle, {154, 218}, {8, 8}, "#FFFFFF"),
         IconShape(K::Circle, {174, 218}, {8, 8}, "#FFFFFF"),
         IconShape(K::Triangle, {110, 190}, {18, 14}, "#D00000")});
}

SpritePtr MatchWings() {
    auto wing = [](Vec2 c, bool mirrored, const char* fill, const char* line) {
        tile_icon::Layer l = IconShape(K::Polygon, c, {86, 50}, fill, 0, line, 3);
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
        {IconShape(K::Circle, {176, 214}, {40, 40}, "#FFF3B0"),
         wing({58, 140}, false, "#10002B", "#FFD60A"), wing({162, 140}, true, "#10002B", "#FFD60A"),
         wing({58, 112}, false, "#7B2CBF", "#3C096C"), wing({162, 112}, true, "#7B2CBF", "#3C096C"),
         IconShape(K::Ellipse, {110, 96}, {54, 66}, "#5A189A"),
         IconShape(K::Triangle, {98, 156}, {16, 22}, "#5A189A"),
         IconShape(K::Triangle, {122, 156}, {16, 22}, "#5A189A"),
         IconShape(K::Circle, {110, 138}, {46, 46}, "#5A189A"),
         IconShape(K::Circle, {100, 142}, {10, 10}, "#FFD60A"),
         IconShape(K::Circle, {120, 142}, {10, 10}, "#FFD60A"),
         IconShape(K::Capsule, {110, 30}, {200, 14}, "#3E2723")});
}

SpritePtr CookieGame() {
    // The green arc over the piece in play, from 100 to 160 degrees.
    tile_icon::Layer arc = IconShape(K::Polygon, {110, 120}, {204, 204}, "#38B000");
    for (int i = 0; i <= 24; ++i) {
        const float deg = i <= 12 ? 100 + 5.0f * float(i) : 160 - 5.0f * float(i - 12);
        const float r = i <= 12 ? 0.5f : 0.39f, rad = deg * 3.14159265f / 180;
        arc.shape.vertices.push_back({0.5f + r * std::cos(rad), 0.5f + r * std::sin(rad)});
    }
    tile_icon::Layer star = IconShape(K::Star, {110, 120}, {70, 70}, "#F2CC6B", 0, "#8B5A00", 3);
    star.shape.innerRatio = 0.45f;
    return tile_icon::Draw(
        Color::Hex("#FFE8D6"),
        {IconShape(K::Circle, {110, 120}, {210, 210}, "#CB997E", 0, "#6B705C", 4), arc,
         IconShape(K::Circle, {110, 120}, {150, 150}, "#E9B949", 0, "#B8860B", 3),
         IconShape(K::Circle, {110, 120}, {96, 96}, "#E9B949", 0, "#8B5A00", 2), star,
         IconShape(K::Triangle, {204, 120}, {22, 22}, "#D00000", 90),
         IconShape(K::Capsule, {146, 170}, {8, 70}, "#DEE2E6", -28, "#495057", 2)});
}

SpritePtr BuildBright() {
    return tile_icon::Draw(
        Color::Hex("#CAF0F8"),
        {IconShape(K::Rectangle, {110, 50}, {110, 100}, "#1D3557"),
         IconShape(K::Rectangle, {27, 50}, {54, 100}, "#8D6E63", 0, "#5D4037", 2),
         IconShape(K::Rectangle, {193, 50}, {54, 100}, "#8D6E63", 0, "#5D4037", 2),
         IconShape(K::Rectangle, {27, 100}, {54, 8}, "#52B788"),
         IconShape(K::Rectangle, {193, 100}, {54, 8}, "#52B788"),
         IconShape(K::RoundedRectangle, {76, 92}, {40, 14}, "#F4A261", 0, "#9C6644", 2),
         IconShape(K::RoundedRectangle, {112, 92}, {40, 14}, "#F4A261", 0, "#9C6644", 2),
         IconShape(K::RoundedRectangle, {160, 150}, {40, 14}, "#F4A261", 0, "#9C6644", 2),
         IconShape(K::Triangle, {160, 128}, {14, 12}, "#E63946", 180),
         IconShape(K::Circle, {30, 120}, {30, 30}, "#E9C46A", 0, "#BC6C25", 2),
         IconShape(K::Circle, {30, 120}, {14, 14}, "#E9C46A", 0, "#FFF1E6", 3),
         IconShape(K::RoundedRectangle, {196, 124}, {30, 30}, "#4361EE"),
         IconShape(K::Circle, {196, 158}, {34, 34}, "#F4C7A1", 0, "#C98B5E", 2),
         IconShape(K::Ellipse, {196, 152}, {12, 8}, "#3D2B1F")});
}

SpritePtr HalfChallenge() {
    return tile_icon::Draw(
        Color::Hex("#E9F5DB"),
        {IconShape(K::Rectangle, {40, 55}, {12, 90}, "#6F4518"),
         IconShape(K::Rectangle, {180, 55}, {12, 90}, "#6F4518"),
         IconShape(K::Rectangle, {110, 104}, {196, 14}, "#7F4F24"),
         IconShape(K::Rectangle, {110, 124}, {160, 26}, "#DDA15E", 0, "#9C6644", 3),
         IconShape(K::Rectangle, {96, 168}, {28, 56}, "#ADB5BD", 0, "#6C757D", 2),
         IconShape(K::Rectangle, {96, 206}, {34, 22}, "#D00000"),
         IconShape(K::Triangle, {110, 150}, {14, 10}, "#E63946", 180),
         IconLabel({166, 210}, {84, 36}, "#00000000", "50:50", "#212529", 22)});
}

SpritePtr CutBread() {
    std::vector<tile_icon::Layer> l = {
        IconShape(K::Rectangle, {110, 62}, {206, 16}, "#B08968"),
        IconShape(K::Ellipse, {110, 100}, {176, 66}, "#F4A261", 0, "#BC6C25", 3)};
    for (float x : {70.0f, 100.0f, 130.0f, 160.0f})
        l.push_back(IconShape(K::Capsule, {x, 112}, {6, 26}, "#BC6C25", -20));
    l.push_back(IconShape(K::Rectangle, {62, 172}, {20, 60}, "#DEE2E6", 0, "#6C757D", 2));
    l.push_back(IconShape(K::Rectangle, {62, 218}, {16, 32}, "#3D2B1F"));
    l.push_back(IconLabel({160, 210}, {84, 36}, "#00000000", "50:50", "#212529", 22));
    return tile_icon::Draw(Color::Hex("#FFF1E6"), l);
}

SpritePtr CutLineBoom() {
    std::vector<tile_icon::Layer> l = {
        IconShape(K::Capsule, {182, 232}, {6, 30}, "#8D6E63", -30),
        IconShape(K::Circle, {150, 196}, {80, 80}, "#212529"),
        IconLabel({150, 196}, {56, 24}, "#00000000", "0:30", "#38B000", 16)};
    const char* wires[] = {"#E63946", "#3A86FF", "#FFD60A"};
    const float marks[] = {120, 150, 80};
    for (int i = 0; i < 3; ++i) {
        const float y = 50 + 36.0f * float(i);
        l.push_back(IconShape(K::Capsule, {110, y}, {180, 10}, wires[i]));
        l.push_back(IconShape(K::Rectangle, {marks[i], y}, {26, 20}, "#06D6A080", 0, "#2D6A4F", 2));
    }
    return tile_icon::Draw(Color::Hex("#E9ECEF"), l);
}

SpritePtr CatchBall() {
    return tile_icon::Draw(
        Color::Hex("#74C69D"),
        {IconShape(K::Rectangle, {110, 186}, {180, 84}, "#FFFFFF40", 0, "#FFFFFF", 5),
         IconLabel({110, 178}, {30, 52}, "#F77F00", "1", "#FFFFFF", 20),
         IconShape(K::Circle, {110, 100}, {30, 30}, "#FFFFFF", 0, "#212529", 3),
         IconShape(K::Capsule, {110, 40}, {180, 16}, "#F8F9FA"),
         IconShape(K::Rectangle, {142, 40}, {28, 16}, "#06D6A0"),
         IconShape(K::Triangle, {80, 58}, {14, 12}, "#212529", 180)});
}

SpritePtr PerfectBurger() {
    return tile_icon::Draw(Color::Hex("#FFF8E7"),
                           {IconShape(K::Rectangle, {110, 226}, {200, 6}, "#6C757D"),
                            IconShape(K::RoundedRectangle, {146, 212}, {32, 18}, "#495057"),
                            IconShape(K::RoundedRectangle, {146, 194}, {76, 16}, "#6F4518"),
                            IconShape(K::Capsule, {92, 130}, {4, 110}, "#E6394680"),
                            IconShape(K::Capsule, {128, 130}, {4, 110}, "#E6394680"),
                            IconShape(K::Ellipse, {110, 44}, {150, 20}, "#DEE2E6"),
                            IconShape(K::RoundedRectangle, {110, 60}, {84, 22}, "#E9A03B"),
                            IconShape(K::Rectangle, {110, 76}, {90, 8}, "#FFD60A")});
}

SpritePtr ShapeRotate() {
    const std::vector<Vec2> arrow = {{0.5f, 1}, {1, 0.6f},    {0.7f, 0.6f}, {0.7f, 0},
                                     {0.3f, 0}, {0.3f, 0.6f}, {0, 0.6f}};
    tile_icon::Layer slot =
        IconShape(K::Polygon, {110, 125}, {96, 150}, "#33334D1F", 0, "#1C7ED6", 4);
    slot.shape.vertices = arrow;
    tile_icon::Layer spin =
        IconShape(K::Polygon, {110, 125}, {90, 144}, "#F03E3E", -50, "#212529", 3);
    spin.shape.vertices = arrow;
    return tile_icon::Draw(Color::Hex("#E7F5FF"), {slot, spin});
}
}  // namespace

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
