#pragma once
// Small builders for the core screens' templates: panels, texts, buttons and icons made of
// procedural shapes and DejaVu text (there are no art files).
#include <string>

#include "engine/engine.h"
#include "engine/render/font.h"
#include "engine/render/shapes.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

namespace ui_kit {

// The look shared by the core screens.
namespace palette {
inline const engine::Color kDim = engine::Color(0.05f, 0.05f, 0.12f, 0.72f);
inline const engine::Color kCard = engine::Color::Hex("#FFF8EC");
inline const engine::Color kInk = engine::Color::Hex("#2D2A4A");
inline const engine::Color kGreen = engine::Color::Hex("#34C47C");
inline const engine::Color kOrange = engine::Color::Hex("#FF9F1C");
inline const engine::Color kBlue = engine::Color::Hex("#3A86FF");
inline const engine::Color kPink = engine::Color::Hex("#FF4D8D");
inline const engine::Color kPurple = engine::Color::Hex("#7B5CFA");
inline const engine::Color kGrey = engine::Color::Hex("#8D8BA7");
inline const engine::Color kGold = engine::Color::Hex("#FFC93C");
}  // namespace palette

// A rectangle object under parent: anchored at `anchor` (0..1 of the parent), offset by `pos`.
engine::GameObject* Node(const std::string& name, engine::Transform* parent, engine::Vec2 anchor,
                         engine::Vec2 pos, engine::Vec2 size, bool active = true);
// A rectangle that fills its parent.
engine::GameObject* Stretch(const std::string& name, engine::Transform* parent, bool active = true);

engine::SpritePtr RoundedSprite(engine::Color fill, int w, int h, float radius = 0.3f,
                                engine::Color outline = engine::Color::Clear());
engine::SpritePtr CircleSprite(engine::Color fill, int d,
                               engine::Color outline = engine::Color::Clear());
engine::SpritePtr StarSprite(engine::Color fill, int d);
// A smooth vertical gradient for a full-screen backdrop (made once per colour pair by the caller).
engine::SpritePtr GradientSprite(engine::Color bottom, engine::Color top);

engine::ui::Image* AddImage(engine::GameObject* g, engine::Color c,
                            engine::SpritePtr sprite = nullptr);
// A text filling `g` (bold DejaVu unless told otherwise).
engine::ui::Text* AddText(engine::GameObject* g, const std::string& text, float size,
                          engine::Color c,
                          engine::TextAnchor align = engine::TextAnchor::MiddleCenter,
                          bool bold = true);
engine::ui::Text* Label(const std::string& name, engine::Transform* parent, engine::Vec2 anchor,
                        engine::Vec2 pos, engine::Vec2 size, const std::string& text,
                        float fontSize, engine::Color c,
                        engine::TextAnchor align = engine::TextAnchor::MiddleCenter);

// A rounded button with a centred label; the label is the button object's first Text child.
engine::ui::Button* TextButton(const std::string& name, engine::Transform* parent,
                               engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size,
                               const std::string& label, engine::Color fill, float fontSize = 56);
// A round icon button with a glyph.
engine::ui::Button* IconButton(const std::string& name, engine::Transform* parent,
                               engine::Vec2 anchor, engine::Vec2 pos, float diameter,
                               const std::string& glyph, engine::Color fill, float fontSize = 64);
engine::ui::Text* ButtonLabel(engine::ui::Button* b);

// A full-screen dimmer that also stops taps reaching what lies under it.
engine::GameObject* Dimmer(engine::Transform* parent, engine::Color c = palette::kDim);

// A clipped view at `pos` of `size` that scrolls its content sideways, with a thin scrollbar
// along its bottom; the content, `contentSize` big, starts at the view's left edge.
struct SidewaysView {
    engine::ui::ScrollRect* scroll = nullptr;
    engine::GameObject* content = nullptr;
    engine::ui::Scrollbar* bar = nullptr;
};
SidewaysView Sideways(const std::string& name, engine::Transform* parent, engine::Vec2 pos,
                      engine::Vec2 size, engine::Vec2 contentSize);

// Bobs an element up and down by dy canvas units, forever (popup tween domain).
void Bob(engine::GameObject* g, float dy);

engine::FontPtr BoldFont();
engine::FontPtr RegularFont();

}  // namespace ui_kit
