#pragma once
// Text in the world: one em is fontSize x characterSize / 10 world units (fontSize 10 and
// characterSize 1 give one unit); wraps inside a box when one is set; sorted like sprites.
#include <string>

#include "engine/render/font.h"
#include "engine/render/renderer.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

class TextMesh : public Renderer {
  public:
    const std::string& text() const { return text_; }
    void SetText(std::string t) { text_ = std::move(t); }
    FontPtr font() const { return settings_.font; }
    void SetFont(FontPtr f) { settings_.font = std::move(f); }
    float fontSize() const { return fontSize_; }
    void SetFontSize(float s) { fontSize_ = s; }
    float characterSize() const { return characterSize_; }
    void SetCharacterSize(float s) { characterSize_ = s; }
    FontStyle fontStyle() const { return settings_.style; }
    void SetFontStyle(FontStyle s) { settings_.style = s; }
    // Where the transform sits on the text block.
    TextAnchor anchor() const { return anchor_; }
    void SetAnchor(TextAnchor a) { anchor_ = a; }
    TextAlignment alignment() const { return alignment_; }
    void SetAlignment(TextAlignment a) { alignment_ = a; }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float lineSpacing() const { return settings_.lineSpacing; }
    void SetLineSpacing(float v) { settings_.lineSpacing = v; }
    // Wrapping width and height in world units (0: one line per paragraph, no box).
    Vec2 boxSize() const { return box_; }
    void SetBoxSize(Vec2 s) { box_ = s; }

    // The text block in local units (around the transform).
    Rect localRect() const;
    Bounds bounds() const override;
    void Draw(RenderContext& ctx) override;

  private:
    float Em() const { return fontSize_ * characterSize_ / 10.0f; }
    TextLayout LayoutText(Vec2& blockSize) const;
    std::string text_;
    TextSettings settings_;
    float fontSize_ = 10, characterSize_ = 1;
    TextAnchor anchor_ = TextAnchor::MiddleCenter;
    TextAlignment alignment_ = TextAlignment::Center;
    Color color_ = Color::White();
    Vec2 box_;
};

}  // namespace engine
