#pragma once
// Procedural sprites: there are no art files, so every picture is a shape drawn into a texture
// (anti-aliased, with an optional outline and centred label) or a generated texture.
#include <functional>
#include <string>
#include <vector>

#include "engine/render/sprite.h"

namespace engine {

enum class ShapeKind {
    Rectangle,
    RoundedRectangle,
    Circle,
    Ellipse,
    Triangle,
    Polygon,
    Star,
    Capsule
};

struct ShapePaint {
    ShapeKind kind = ShapeKind::Rectangle;
    int width = 64, height = 64;  // texture pixels
    Color fill = Color::White();
    Color outline = Color::Clear();
    float outlineWidth = 0;      // pixels
    float cornerRadius = 0.2f;   // rounded rectangle, fraction of the shorter side
    int sides = 6;               // polygon
    int points = 5;              // star
    float innerRatio = 0.5f;     // star: inner radius / outer radius
    std::vector<Vec2> vertices;  // polygon: custom outline in 0..1 of the box (overrides sides)
    std::string label;           // drawn centred, optional
    Color labelColor = Color::Black();
    float labelSize = 0;  // pixels; 0 picks a size that fits
    float pixelsPerUnit = 100;
    Vec2 pivot{0.5f, 0.5f};
    std::string name;
};

class Sprites {
  public:
    // Cached by every field of the shape, so equal shapes share one texture while any of them
    // is held; a shape nobody holds is drawn again when next asked for.
    static SpritePtr Shape(const ShapePaint& shape);
    static SpritePtr Rectangle(Color c, int w = 64, int h = 64, float ppu = 100);
    static SpritePtr Circle(Color c, int diameter = 64, float ppu = 100);
    // A 4x4 white square, the default look of interface images.
    static SpritePtr White();
    // A texture computed pixel by pixel (x, y from the bottom-left).
    static Texture2DPtr Generate(int w, int h, const std::function<Color(int x, int y)>& fn);
    static void ClearCache();
    static size_t CachedShapes();  // shapes held somewhere
};

}  // namespace engine
