#pragma once
// Fonts (DejaVu through SDL2_ttf), text measuring and line layout, and a cache of rendered lines.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// A font face; the pixel size is chosen per text.
class Font {
  public:
    // A DejaVu face by file stem ("DejaVuSans", "DejaVuSans-Bold", "DejaVuSansMono"...).
    static std::shared_ptr<Font> Load(const std::string& face);
    static std::shared_ptr<Font> Default();
    const std::string& face() const { return face_; }
    const std::string& path() const { return path_; }
    std::string name;

    // Metrics at a pixel size.
    float LineHeight(int pixelSize) const;
    float Ascent(int pixelSize) const;
    float Measure(const std::string& utf8, int pixelSize,
                  FontStyle style = FontStyle::Normal) const;
    // White glyphs with coverage in alpha; empty text gives null. Cached.
    Texture2DPtr RenderLine(const std::string& utf8, int pixelSize,
                            FontStyle style = FontStyle::Normal) const;

    Font(std::string face, std::string path)
        : name(face), face_(std::move(face)), path_(std::move(path)) {}

  private:
    std::string face_, path_;
};
using FontPtr = std::shared_ptr<Font>;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextSettings {
    FontPtr font;
    float fontSize = 14;
    FontStyle style = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;
    bool richText = true;  // markup tags are stripped, not drawn
    bool bestFit = false;
    int minSize = 10, maxSize = 40;
};

struct TextLine {
    std::string text;
    float width = 0;
    Vec2 origin;  // bottom-left of the line box, relative to the rectangle's bottom-left
};

struct TextLayout {
    std::vector<TextLine> lines;
    float fontSize = 0;           // after best fit
    float lineHeight = 0;         // in the same units as fontSize
    float width = 0, height = 0;  // extent of the laid-out text
};

class TextLayouter {
  public:
    // Lays text out in a rectangle of `size` (units of the font size: 1 unit = 1 pixel at scale 1).
    static TextLayout Layout(const std::string& text, const TextSettings& settings, Vec2 size);
    // Width and height the text wants without wrapping (or wrapped at maxWidth when > 0).
    static Vec2 Preferred(const std::string& text, const TextSettings& settings,
                          float maxWidth = 0);
    static std::string StripTags(const std::string& text);
};

}  // namespace engine
