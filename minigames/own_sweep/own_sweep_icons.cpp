// The list tiles of the games with their own motion: each shows its scene at a glance.
#include "minigames/kit/icon_shapes.h"
#include "minigames/own_sweep/own_sweep_templates.h"

using namespace engine;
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
}  // namespace

SpritePtr OwnSweepIcon(TypeMiniGame type) {
    switch (type) {
        case TypeMiniGame::Lv22:
            return CookieMan();
        default:
            return nullptr;
    }
}
