// The list tiles of the nine tap games: each shows its scene at a glance.
#include "core/tile_icon.h"
#include "minigames/kit/icon_shapes.h"
#include "minigames/kit/level_kit.h"
#include "minigames/tap_timing/tap_timing_templates.h"

using namespace engine;
using tile_icon::Layer;
using K = ShapeKind;

namespace {
using level_kit::IconLabel;
using level_kit::IconShape;
Layer Heart(Vec2 c, float size, const char* fill) {
    Layer l = IconShape(K::Polygon, c, {size, size}, fill);
    l.shape.vertices = level_kit::HeartOutline();
    return l;
}
const char* kSkin = "#F4C7A1";
const char* kSkinLine = "#C98B5E";

SpritePtr CrewMatch() {
    std::vector<Layer> l = {
        IconShape(K::Circle, {110, 110}, {190, 190}, "#FFD166", 0, "#E09F3E", 5),
        IconShape(K::Ellipse, {78, 150}, {20, 30}, "#3D2B1F"),
        IconShape(K::Ellipse, {142, 150}, {20, 30}, "#3D2B1F"),
        IconShape(K::RoundedRectangle, {110, 82}, {130, 56}, "#7A1F2B", 0, "#C9184A", 3),
    };
    for (float x : {64.0f, 88.0f, 136.0f, 160.0f})
        l.push_back(IconShape(K::RoundedRectangle, {x, 98}, {20, 24}, "#FFFFFF", 0, "#BFC8D0", 2));
    l.push_back(IconShape(K::RoundedRectangle, {112, 222}, {20, 24}, "#FFFFFF", 0, "#BFC8D0", 2));
    l.push_back(IconShape(K::Triangle, {112, 196}, {18, 14}, "#EF476F", 180));
    return tile_icon::Draw(Color::Hex("#BDE0FE"), l);
}

SpritePtr ThrowWord() {
    return tile_icon::Draw(
        Color::Hex("#CDEAC0"),
        {IconShape(K::Rectangle, {160, 40}, {16, 70}, "#6C757D"),
         IconShape(K::RoundedRectangle, {160, 130}, {90, 120}, "#D62828", 0, "#9D0208", 4),
         IconShape(K::Rectangle, {160, 160}, {60, 10}, "#2B2D42"),
         IconShape(K::Rectangle, {58, 160}, {80, 54}, "#FFFFFF", 0, "#ADB5BD", 3),
         IconShape(K::Triangle, {58, 174}, {80, 26}, "#E9ECEF", 180, "#ADB5BD", 2),
         IconShape(K::Capsule, {58, 110}, {56, 6}, "#6C757D", 0),
         IconShape(K::Capsule, {58, 96}, {36, 6}, "#6C757D")});
}

SpritePtr KissPrincess() {
    return tile_icon::Draw(
        Color::Hex("#FFE5EC"),
        {IconShape(K::Circle, {155, 130}, {86, 86}, "#F8D9C0", 0, "#D4A373", 3),
         IconShape(K::Star, {155, 188}, {50, 36}, "#FFC300"),
         IconShape(K::Ellipse, {140, 140}, {10, 14}, "#3D2B1F"),
         IconShape(K::Ellipse, {170, 140}, {10, 14}, "#3D2B1F"),
         IconShape(K::Ellipse, {155, 110}, {18, 10}, "#E5383B"),
         IconShape(K::Ellipse, {62, 82}, {86, 66}, "#70C1B3", 0, "#2D6A4F", 3),
         IconShape(K::Circle, {44, 116}, {26, 26}, "#FFFFFF", 0, "#2D6A4F", 2),
         IconShape(K::Circle, {80, 116}, {26, 26}, "#FFFFFF", 0, "#2D6A4F", 2),
         IconShape(K::Circle, {44, 116}, {10, 10}, "#000000"),
         IconShape(K::Circle, {80, 116}, {10, 10}, "#000000"), Heart({108, 200}, 40, "#E5383B")});
}

SpritePtr HandCatch() {
    std::vector<Layer> l = {
        IconShape(K::Rectangle, {110, 30}, {220, 60}, "#B5835A"),
        IconShape(K::Rectangle, {110, 62}, {220, 8}, "#8C5E3C"),
        IconShape(K::Ellipse, {96, 90}, {26, 34}, "#CDE8F6", 25, "#7FA7C0", 2),
        IconShape(K::Ellipse, {124, 90}, {26, 34}, "#CDE8F6", -25, "#7FA7C0", 2),
        IconShape(K::Ellipse, {110, 80}, {40, 28}, "#2B2B2B"),
        IconShape(K::Circle, {100, 88}, {12, 12}, "#D62828"),
        IconShape(K::Circle, {120, 88}, {12, 12}, "#D62828"),
    };
    const float xs[] = {82, 101, 120, 139};
    const float len[] = {46, 54, 52, 42};
    for (int i = 0; i < 4; ++i)
        l.push_back(
            IconShape(K::Capsule, {xs[i], 176 + len[i] / 2}, {18, len[i]}, kSkin, 0, kSkinLine, 2));
    l.push_back(IconShape(K::Capsule, {62, 160}, {18, 44}, kSkin, 35, kSkinLine, 2));
    l.push_back(IconShape(K::RoundedRectangle, {110, 162}, {84, 70}, kSkin, 0, kSkinLine, 3));
    return tile_icon::Draw(Color::Hex("#FFF1E6"), l);
}

SpritePtr DropCandy() {
    return tile_icon::Draw(
        Color::Hex("#E9F5DB"),
        {IconShape(K::Rectangle, {110, 16}, {220, 32}, "#9C6644"),
         IconShape(K::RoundedRectangle, {110, 82}, {74, 104}, "#3A1F14", 0, "#1E0F09", 3),
         IconShape(K::Rectangle, {110, 150}, {30, 40}, "#3A1F14"),
         IconShape(K::Rectangle, {110, 172}, {34, 8}, "#D62828"),
         IconShape(K::Rectangle, {110, 80}, {74, 28}, "#D62828"),
         IconShape(K::Circle, {110, 212}, {28, 28}, "#FFFFFF", 0, "#BFC8D0", 3),
         IconShape(K::Triangle, {110, 190}, {14, 10}, "#EF476F", 180),
         IconShape(K::Circle, {148, 170}, {12, 12}, "#F3E3C3"),
         IconShape(K::Circle, {72, 160}, {9, 9}, "#F3E3C3")});
}

SpritePtr PlantingRadishes() {
    return tile_icon::Draw(
        Color::Hex("#D8F3DC"),
        {IconShape(K::Rectangle, {110, 45}, {220, 90}, "#8D6E63"),
         IconShape(K::Ellipse, {110, 88}, {64, 20}, "#3E2723"),
         IconShape(K::Capsule, {176, 104}, {6, 30}, "#2D6A4F"),
         IconShape(K::Ellipse, {166, 122}, {22, 12}, "#52B788", 30),
         IconShape(K::Ellipse, {186, 122}, {22, 12}, "#52B788", -30),
         IconShape(K::Ellipse, {110, 150}, {18, 26}, "#7F4F24"),
         IconShape(K::Triangle, {110, 124}, {14, 10}, "#EF476F", 180),
         IconShape(K::RoundedRectangle, {110, 200}, {70, 44}, kSkin, 0, kSkinLine, 3),
         IconShape(K::Capsule, {92, 176}, {14, 24}, kSkin, 20, kSkinLine, 2),
         IconShape(K::Capsule, {128, 176}, {14, 24}, kSkin, -20, kSkinLine, 2)});
}

SpritePtr HelpTheBoy() {
    return tile_icon::Draw(
        Color::Hex("#E9F5DB"),
        {IconShape(K::Rectangle, {110, 40}, {220, 80}, "#9C6644"),
         IconShape(K::Rectangle, {110, 40}, {44, 80}, "#3E2723"),
         IconShape(K::Rectangle, {110, 206}, {150, 10}, "#7F5539"),
         IconShape(K::Rectangle, {110, 140}, {26, 120}, "#BC8A5F", 0, "#7F5539", 2),
         IconShape(K::Rectangle, {86, 140}, {40, 4}, "#D00000"),
         IconShape(K::Circle, {40, 130}, {24, 24}, "#F77F00"),
         IconShape(K::Capsule, {40, 100}, {22, 40}, "#F77F00"),
         IconShape(K::RoundedRectangle, {184, 98}, {44, 30}, "#FFFFFF", 0, "#ADB5BD", 2),
         IconShape(K::RoundedRectangle, {196, 122}, {18, 30}, "#FFFFFF", 0, "#ADB5BD", 2),
         IconShape(K::Rectangle, {52, 172}, {50, 8}, "#8B5A2B"),
         IconShape(K::Triangle, {82, 172}, {22, 30}, "#8D99AE", -90)});
}

SpritePtr CutMeat62() {
    std::vector<Layer> l = {
        IconShape(K::Rectangle, {110, 226}, {200, 10}, "#6C757D"),
        IconShape(K::Capsule, {110, 200}, {6, 46}, "#6C757D"),
        IconShape(K::Ellipse, {110, 108}, {150, 118}, "#C9184A", 0, "#FFCCD5", 8),
        IconShape(K::Ellipse, {86, 120}, {30, 20}, "#FF8FA3"),
    };
    for (float x : {46.0f, 74.0f, 102.0f, 130.0f, 158.0f, 186.0f})
        l.push_back(IconShape(K::Rectangle, {x, 108}, {16, 4}, "#FFFFFF"));
    l.push_back(IconShape(K::Rectangle, {146, 176}, {64, 36}, "#ADB5BD", 0, "#6C757D", 2));
    l.push_back(IconShape(K::Rectangle, {94, 176}, {44, 12}, "#7F4F24"));
    return tile_icon::Draw(Color::Hex("#FFE8D6"), l);
}

SpritePtr TeddyBear() {
    return tile_icon::Draw(Color::Hex("#E0C3FC"),
                           {IconShape(K::Rectangle, {110, 230}, {200, 10}, "#6C757D"),
                            IconShape(K::RoundedRectangle, {110, 218}, {44, 18}, "#F72585"),
                            IconShape(K::Rectangle, {110, 176}, {4, 70}, "#2B2D42"),
                            IconShape(K::Capsule, {98, 130}, {8, 34}, "#ADB5BD", -25),
                            IconShape(K::Capsule, {122, 130}, {8, 34}, "#ADB5BD", 25),
                            IconShape(K::Circle, {110, 144}, {22, 22}, "#6C757D"),
                            IconShape(K::Circle, {84, 92}, {26, 26}, "#A0522D"),
                            IconShape(K::Circle, {136, 92}, {26, 26}, "#A0522D"),
                            IconShape(K::Circle, {110, 64}, {76, 76}, "#A0522D", 0, "#6F3B1E", 3),
                            IconShape(K::Ellipse, {110, 52}, {36, 26}, "#DDB892"),
                            IconShape(K::Circle, {96, 74}, {9, 9}, "#000000"),
                            IconShape(K::Circle, {124, 74}, {9, 9}, "#000000"),
                            IconShape(K::Circle, {110, 56}, {10, 8}, "#000000")});
}

SpritePtr GiveCoinOnHole() {
    std::vector<Layer> l = {
        IconShape(K::RoundedRectangle, {110, 70}, {190, 74}, "#8B5E3C", 0, "#5D4037", 3)};
    for (float x : {46.0f, 78.0f, 110.0f, 142.0f, 174.0f})
        l.push_back(IconShape(K::Ellipse, {x, 90}, {24, 10}, "#3E2723"));
    l.push_back(IconShape(K::Rectangle, {70, 222}, {8, 40}, "#6C757D"));
    l.push_back(IconShape(K::Rectangle, {70, 200}, {44, 8}, "#6C757D"));
    l.push_back(IconShape(K::Circle, {70, 178}, {30, 30}, "#FFC300", 0, "#B8860B", 3));
    l.push_back(IconShape(K::Triangle, {78, 128}, {18, 14}, "#E63946", 180));
    return tile_icon::Draw(Color::Hex("#D8F3DC"), l);
}

SpritePtr PiercingNeedles() {
    const char* layers[] = {"#A2D2FF", "#CDB4DB", "#E5989B", "#FFF3B0", "#FFAFCC"};
    std::vector<Layer> l;
    for (int i = 0; i < 5; ++i)
        l.push_back(IconShape(K::Rectangle, {135, 65 + 30.0f * float(i)}, {110, 30}, layers[i], 0,
                              i == 2 ? "#D00000" : nullptr, 4));
    l.push_back(IconShape(K::Capsule, {50, 125}, {70, 6}, "#6C757D"));
    l.push_back(IconShape(K::Circle, {14, 125}, {16, 16}, "#E63946"));
    l.push_back(IconShape(K::Triangle, {205, 125}, {18, 16}, "#E63946", 90));
    return tile_icon::Draw(Color::Hex("#FFE5EC"), l);
}

SpritePtr PourHuman() {
    return tile_icon::Draw(
        Color::Hex("#E0FBFC"),
        {IconShape(K::Capsule, {110, 200}, {180, 14}, "#CED4DA"),
         IconShape(K::Rectangle, {146, 200}, {28, 14}, "#52B788"),
         IconShape(K::Triangle, {80, 216}, {16, 12}, "#212529", 180),
         IconLabel({70, 130}, {62, 72}, "#3A86FF", "MILK", "#FFFFFF", 18),
         IconShape(K::Rectangle, {160, 60}, {46, 40}, "#CAF0F8"),
         IconShape(K::Rectangle, {160, 76}, {50, 74}, "#FFFFFF00", 0, "#6C757D", 3),
         IconShape(K::Capsule, {118, 108}, {40, 8}, "#FFFFFF", -30)});
}

SpritePtr CutHair() {
    std::vector<Layer> l = {IconShape(K::Circle, {132, 100}, {130, 130}, kSkin, 0, kSkinLine, 3)};
    for (int i = 0; i < 3; ++i)
        l.push_back(IconShape(K::Capsule, {132, 120 + 28.0f * float(i)}, {130, 20}, "#6F4518", 0,
                              i == 1 ? "#E63946" : nullptr, 4));
    l.push_back(IconLabel({40, 80}, {46, 26}, "#343A40", "zzz", "#FFFFFF", 14));
    l.push_back(IconShape(K::Rectangle, {28, 170}, {34, 4}, "#E63946"));
    l.push_back(IconShape(K::Rectangle, {28, 140}, {34, 4}, "#E63946"));
    return tile_icon::Draw(Color::Hex("#F1FAEE"), l);
}

SpritePtr CutMeat() {
    return tile_icon::Draw(
        Color::Hex("#FFF1E6"),
        {IconShape(K::RoundedRectangle, {140, 200}, {84, 52}, "#D62828"),
         IconShape(K::RoundedRectangle, {140, 142}, {84, 52}, "#E56B6F"),
         IconShape(K::Rectangle, {74, 100}, {44, 30}, "#ADB5BD", 0, "#6C757D", 2),
         IconShape(K::Rectangle, {40, 104}, {32, 8}, "#6F4518"),
         IconShape(K::Triangle, {22, 150}, {18, 16}, "#E63946", -90),
         IconShape(K::Rectangle, {150, 74}, {110, 10}, "#ADB5BD"),
         IconShape(K::RoundedRectangle, {150, 44}, {74, 44}, "#495057"),
         IconLabel({150, 44}, {50, 22}, "#E9F5DB", "1.5", "#212529", 14)});
}

SpritePtr Extinguishthefire() {
    return tile_icon::Draw(Color::Hex("#D7E3FC"),
                           {IconShape(K::Rectangle, {150, 125}, {100, 230}, "#E9C46A"),
                            IconShape(K::Rectangle, {150, 200}, {36, 36}, "#264653"),
                            IconShape(K::Rectangle, {150, 142}, {36, 36}, "#264653"),
                            IconShape(K::Star, {150, 78}, {56, 56}, "#F77F00", 0, "#D00000", 3),
                            IconShape(K::Rectangle, {30, 110}, {36, 14}, "#2A9D8F"),
                            IconShape(K::Capsule, {80, 110}, {70, 8}, "#90E0EF")});
}

SpritePtr DrillController() {
    return tile_icon::Draw(
        Color::Hex("#F8F9FA"),
        {IconShape(K::Rectangle, {110, 60}, {220, 60}, "#B08968"),
         IconShape(K::Rectangle, {110, 104}, {8, 30}, "#6C757D"),
         IconShape(K::Ellipse, {110, 120}, {40, 12}, "#6C757D"),
         IconShape(K::Triangle, {150, 154}, {14, 24}, "#343A40", 180),
         IconShape(K::RoundedRectangle, {150, 202}, {42, 70}, "#FFB703", 0, "#FB8500", 3),
         IconShape(K::Triangle, {110, 146}, {16, 12}, "#E63946", 180)});
}
}  // namespace

SpritePtr TapTimingIcon(TypeMiniGame type) {
    switch (type) {
        case TypeMiniGame::Lv1:
            return CrewMatch();
        case TypeMiniGame::Lv2:
            return ThrowWord();
        case TypeMiniGame::Lv3:
            return KissPrincess();
        case TypeMiniGame::Lv4:
            return HandCatch();
        case TypeMiniGame::Lv5:
            return DropCandy();
        case TypeMiniGame::Lv6:
            return PlantingRadishes();
        case TypeMiniGame::Lv7:
            return HelpTheBoy();
        case TypeMiniGame::Lv62:
            return CutMeat62();
        case TypeMiniGame::Lv8:
            return TeddyBear();
        case TypeMiniGame::Lv9:
            return GiveCoinOnHole();
        case TypeMiniGame::Lv13:
            return PiercingNeedles();
        case TypeMiniGame::Lv14:
            return PourHuman();
        case TypeMiniGame::Lv15:
            return CutHair();
        case TypeMiniGame::Lv16:
            return CutMeat();
        case TypeMiniGame::Lv17:
            return Extinguishthefire();
        case TypeMiniGame::Lv18:
            return DrillController();
        default:
            return nullptr;
    }
}
