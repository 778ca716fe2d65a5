/*
 * Holds a string and its text settings and exposes them as properties of a drawable interface
 * element. Each setter writes through LayoutChanges::Set, the counterpart of the
 * LayoutChanges::Count that UiService::Layout compares to decide whether to lay out again.
 * Measuring and drawing read the same two members, so they work from the same state.
 */
#pragma once
// Interface text (DejaVu through SDL2_ttf): wrapping, alignment, best fit, line spacing.
#include <string>

#include "engine/core/layout_changes.h"
#include "engine/render/font.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

class Text : public Graphic {
  public:
    const std::string& text() const { return text_; }
    // The string is taken by value and moved on, so a temporary passed in need not be copied.
    void SetText(std::string t) { LayoutChanges::Set(text_, std::move(t)); }
    FontPtr font() const { return settings_.font; }
    void SetFont(FontPtr f) { LayoutChanges::Set(settings_.font, std::move(f)); }
    float fontSize() const { return settings_.fontSize; }
    void SetFontSize(float s) { LayoutChanges::Set(settings_.fontSize, s); }
    FontStyle fontStyle() const { return settings_.style; }
    void SetFontStyle(FontStyle s) { LayoutChanges::Set(settings_.style, s); }
    TextAnchor alignment() const { return settings_.alignment; }
    void SetAlignment(TextAnchor a) { LayoutChanges::Set(settings_.alignment, a); }
    float lineSpacing() const { return settings_.lineSpacing; }
    void SetLineSpacing(float v) { LayoutChanges::Set(settings_.lineSpacing, v); }
    HorizontalWrapMode horizontalOverflow() const { return settings_.horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode m) {
        LayoutChanges::Set(settings_.horizontalOverflow, m);
    }
    VerticalWrapMode verticalOverflow() const { return settings_.verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode m) {
        LayoutChanges::Set(settings_.verticalOverflow, m);
    }
    bool resizeTextForBestFit() const { return settings_.bestFit; }
    void SetResizeTextForBestFit(bool on) { LayoutChanges::Set(settings_.bestFit, on); }
    int resizeTextMinSize() const { return settings_.minSize; }
    // Stored as passed, without comparing it to the maximum size, so keeping the pair in order is
    // up to the caller.
    void SetResizeTextMinSize(int v) { LayoutChanges::Set(settings_.minSize, v); }
    int resizeTextMaxSize() const { return settings_.maxSize; }
    void SetResizeTextMaxSize(int v) { LayoutChanges::Set(settings_.maxSize, v); }
    bool supportRichText() const { return settings_.richText; }
    void SetSupportRichText(bool on) { LayoutChanges::Set(settings_.richText, on); }

    // Handed out read-only, so outside code has to change settings through the setters and their
    // change tracking.
    const TextSettings& settings() const { return settings_; }
    // The text laid out in the current rectangle.
    TextLayout Layout() const;
    // Does not consult the rectangle, so it can be asked before any width is settled.
    float preferredWidth() const override;
    // Reads the rectangle's width when wrapping, so the width must be settled before the height is
    // asked for.
    float preferredHeight() const override;
    void DrawGraphic(RenderContext& ctx, float alpha) override;

  private:
    std::string text_;
    TextSettings settings_;
};

// Draws laid-out lines over a local rectangle of a transform (shared with world-space text).
void DrawTextLayout(RenderContext& ctx, const Transform* t, const TextLayout& layout,
                    const TextSettings& st, Rect local, Color color);

}  // namespace engine::ui
