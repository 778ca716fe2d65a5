/*
 * Builds UI objects from small pieces: Node and Stretch create placed rectangles, the sprite
 * makers describe shapes, and AddImage and AddText attach pictures and words to an object. The
 * buttons, Dimmer and Sideways are put together from those pieces. No state is kept here between
 * calls, so each builder call adds new objects under the parent it is given.
 */
#include "core/ui_kit.h"

#include "engine/render/deferred_shape.h"
#include "engine/tween/popup_tween.h"
#include "engine/ui/mask.h"

using namespace engine;

namespace ui_kit {

GameObject* Node(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                 bool active) {
    GameObject* g = UiObject::Create(name, parent);
    RectTransform* rt = UiObject::Rect(g);
    // Both anchors sit on one point, so the size delta is the real size and pos is the offset from
    // that point.
    rt->SetAnchors(anchor, anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    g->SetActive(active);
    return g;
}

GameObject* Stretch(const std::string& name, Transform* parent, bool active) {
    GameObject* g = UiObject::Create(name, parent);
    RectTransform* rt = UiObject::Rect(g);
    // The anchors span the whole parent, so a zero size delta means exactly the parent's size, and
    // the rectangle follows when the parent is resized.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    g->SetActive(active);
    return g;
}

SpritePtr RoundedSprite(Color fill, int w, int h, float radius, Color outline) {
    ShapePaint s;
    s.kind = ShapeKind::RoundedRectangle;
    s.width = w;
    s.height = h;
    s.fill = fill;
    s.cornerRadius = radius;
    s.outline = outline;
    // The default clear outline has alpha 0 and gets width 0; a visible one, however faint, is 6
    // wide.
    s.outlineWidth = outline.a > 0 ? 6.0f : 0.0f;
    return DeferredShape(s);
}

SpritePtr CircleSprite(Color fill, int d, Color outline) {
    ShapePaint s;
    s.kind = ShapeKind::Circle;
    s.width = s.height = d;
    s.fill = fill;
    s.outline = outline;
    s.outlineWidth = outline.a > 0 ? 6.0f : 0.0f;
    return DeferredShape(s);
}

SpritePtr GradientSprite(Color bottom, Color top) {
    // Row 0 is pure bottom and row 255 pure top, so row 51 is a fifth of the way (51 / 255 = 0.2).
    // The colour ignores x, so 16 columns are enough for any width.
    auto tex = Sprites::Generate(16, 256,
                                 [=](int, int y) { return Color::Lerp(bottom, top, y / 255.0f); });
    // Bilinear filtering blends neighbouring rows, which hides the steps when the 256 rows are
    // stretched over a tall screen.
    tex->filterMode = FilterMode::Bilinear;
    return Sprite::Create(tex, 16.0f);
}

SpritePtr StarSprite(Color fill, int d) {
    ShapePaint s;
    s.kind = ShapeKind::Star;
    s.width = s.height = d;
    s.fill = fill;
    s.outline = Color::Hex("#B8860B");
    s.outlineWidth = 4;
    return DeferredShape(s);
}

ui::Image* AddImage(GameObject* g, Color c, SpritePtr sprite) {
    auto* img = g->AddComponent<ui::Image>();
    img->SetColor(c);
    // Without a sprite the image stays a plain rectangle of colour c, as Dimmer uses it.
    if (sprite) img->SetSprite(std::move(sprite));
    return img;
}

FontPtr BoldFont() {
    return Font::Load("DejaVuSans-Bold");
}
FontPtr RegularFont() {
    return Font::Load("DejaVuSans");
}

ui::Text* AddText(GameObject* g, const std::string& text, float size, Color c, TextAnchor align,
                  bool bold) {
    auto* t = g->AddComponent<ui::Text>();
    t->SetFont(bold ? BoldFont() : RegularFont());
    t->SetText(text);
    t->SetFontSize(size);
    t->SetColor(c);
    t->SetAlignment(align);
    // With overflow on both axes a long text is neither wrapped nor cut; it runs past its
    // rectangle, so callers must pick a size that fits.
    t->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    t->SetVerticalOverflow(VerticalWrapMode::Overflow);
    // Texts let taps through, so a label does not cover the button image beneath it.
    t->SetRaycastTarget(false);
    return t;
}

ui::Text* Label(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                const std::string& text, float fontSize, Color c, TextAnchor align) {
    return AddText(Node(name, parent, anchor, pos, size), text, fontSize, c, align);
}

ui::Button* TextButton(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                       const std::string& label, Color fill, float fontSize) {
    GameObject* g = Node(name, parent, anchor, pos, size);
    // The fill is baked into the sprite and the image tint stays white, because a tint multiplies
    // the sprite's colours.
    auto* img =
        AddImage(g, Color::White(),
                 RoundedSprite(fill, int(size.x), int(size.y), 0.35f, Color(1, 1, 1, 0.85f)));
    auto* b = g->AddComponent<ui::Button>();
    b->SetTargetGraphic(img);
    GameObject* l = Stretch("Label", g->transform());
    AddText(l, label, fontSize, Color::White());
    return b;
}

ui::Button* IconButton(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos,
                       float diameter, const std::string& glyph, Color fill, float fontSize) {
    GameObject* g = Node(name, parent, anchor, pos, {diameter, diameter});
    auto* img =
        AddImage(g, Color::White(), CircleSprite(fill, int(diameter), Color(1, 1, 1, 0.9f)));
    auto* b = g->AddComponent<ui::Button>();
    b->SetTargetGraphic(img);
    GameObject* l = Stretch("Label", g->transform());
    AddText(l, glyph, fontSize, Color::White());
    return b;
}

ui::Text* ButtonLabel(ui::Button* b) {
    // The true also finds a label that is switched off; a null button gives null.
    return b ? b->GetComponentInChildren<ui::Text>(true) : nullptr;
}

GameObject* Dimmer(Transform* parent, Color c) {
    GameObject* g = Stretch("Dim", parent);
    AddImage(g, c);  // a raycast target: taps stop here
    return g;
}

SidewaysView Sideways(const std::string& name, Transform* parent, Vec2 pos, Vec2 size,
                      Vec2 contentSize) {
    GameObject* view = Node(name, parent, {0.5f, 0.5f}, pos, size);
    view->AddComponent<ui::RectMask2D>();
    AddImage(view, Color::Clear());  // drags anywhere in the view reach the scroll
    auto* scroll = view->AddComponent<ui::ScrollRect>();
    scroll->SetVertical(false);
    scroll->SetMovementType(ui::MovementType::Clamped);
    GameObject* content = Node("Content", view->transform(), {0, 0.5f}, {0, 0}, contentSize);
    // Anchor and pivot are both the left middle, so position 0 puts the content's left edge on the
    // view's. Content 1500 wide in a view of 1000 can then scroll by 500.
    UiObject::Rect(content)->SetPivot({0, 0.5f});
    scroll->SetContent(UiObject::Rect(content));
    GameObject* barObj = Node("Scrollbar", view->transform(), {0.5f, 0}, {0, -6}, {700, 10});
    AddImage(barObj, Color(1, 1, 1, 0.2f));
    auto* bar = barObj->AddComponent<ui::Scrollbar>();
    GameObject* handle = Node("Handle", barObj->transform(), {0, 0.5f}, {0, 0}, {140, 12});
    AddImage(handle, Color(1, 1, 1, 0.6f));
    bar->SetHandleRect(UiObject::Rect(handle));
    scroll->SetHorizontalScrollbar(bar);
    return {scroll, content, bar};
}

void Bob(GameObject* g, float dy) {
    Ref<RectTransform> rt(UiObject::Rect(g));
    // The resting place is read once, here: position the element before calling Bob, as each tween
    // step writes base plus offset and undoes a later move.
    const Vec2 base = rt->anchoredPosition();
    PopupTween::value(g, 0.0f, dy, 0.5f,
                      [rt, base](float v) {
                          // The Ref turns false once the element is gone, so a late step does
                          // nothing.
                          if (rt) rt->SetAnchoredPosition({base.x, base.y + v});
                      })
        .setLoopPingPong(-1)
        .setEase(LeanTweenType::easeInOutSine);
}

}  // namespace ui_kit
