/*
 * Turns descriptions in world units into sprite objects layered by sorting order. A Paint goes
 * through MakeSprite, which converts it to texture pixels, and Draw hangs the result on a fresh
 * Node; Text, TapHint and SetUpLevel are put together from such calls. The outline and hand
 * functions return data for a Paint and create nothing in the scene. Positions are local to the
 * given parent, so a group moves with it.
 */
#include "minigames/kit/level_kit.h"

#include <algorithm>
#include <cmath>

#include "core/bg_controller.h"

using namespace engine;

namespace level_kit {

// Lengths are multiplied by kPixelsPerUnit and the same figure is passed on as the sprite's scale,
// so the picture comes out at its world size again. The vertices are fractions of the box and need
// no scaling.
SpritePtr MakeSprite(const Paint& p) {
    ShapePaint s;
    s.kind = p.kind;
    // A side is rounded to whole pixels and kept at one or more: 0.42 units make 67.2, so 67
    // pixels, while 0.002 would round to an empty texture.
    s.width = std::max(1, int(std::lround(p.size.x * kPixelsPerUnit)));
    s.height = std::max(1, int(std::lround(p.size.y * kPixelsPerUnit)));
    s.fill = p.fill;
    s.outline = p.outline;
    s.outlineWidth = p.outlineWidth * kPixelsPerUnit;
    s.cornerRadius = p.cornerRadius;
    s.vertices = p.vertices;
    s.sides = p.sides;
    s.points = p.points;
    s.innerRatio = p.innerRatio;
    s.label = p.label;
    s.labelColor = p.labelColor;
    s.labelSize = p.labelSize * kPixelsPerUnit;
    s.pixelsPerUnit = kPixelsPerUnit;
    s.pivot = p.pivot;
    return Sprites::Shape(s);
}

Transform* Node(const std::string& name, Transform* parent, Vec3 local) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform()->SetLocalPosition(local);
    return g->transform();
}

SpriteRenderer* Draw(const std::string& name, Transform* parent, Vec3 local, const Paint& p,
                     int order, float rotZ) {
    Transform* t = Node(name, parent, local);
    // The turn is on the object itself, so anything parented to it later turns too.
    if (rotZ != 0) t->SetLocalEulerAngles({0, 0, rotZ});
    auto* sr = t->gameObject()->AddComponent<SpriteRenderer>();
    sr->SetSprite(MakeSprite(p));
    sr->SetSortingOrder(order);
    return sr;
}

SpriteRenderer* Text(const std::string& name, Transform* parent, Vec3 local,
                     const std::string& text, Vec2 box, Color color, int order, float size) {
    return Draw(name, parent, local,
                Paint{.size = box,
                      .fill = Color::Clear(),
                      .label = text,
                      .labelColor = color,
                      .labelSize = size},
                order);
}

// The arrow and the word are siblings under an unturned group, so rotZ turns the arrow while the
// word stays level. The half turn makes rotZ 0 point down; rotZ 180 adds up to 360, which points
// up, and puts the word 0.5 below.
Transform* TapHint(Transform* parent, Vec3 local, Color color, float rotZ,
                   const std::string& word) {
    Transform* hint = Node("Hint", parent, local);
    Draw("Arrow", hint, {0, 0, 0},
         Paint{.kind = ShapeKind::Triangle, .size = {0.42f, 0.36f}, .fill = color}, kHint,
         180 + rotZ);
    // The word sits above the arrow, or below one that points up.
    Vec3 away{0, std::abs(rotZ) > 135 ? -0.5f : 0.5f, 0};
    Text("TapText", hint, away, word, {1.4f, 0.45f}, color, kHint, 0.32f);
    return hint;
}

// Samples the classic heart curve at 40 steps and fits it into the unit box. x runs to 16 either
// way, so dividing by 34 keeps it within 0.03 to 0.97; at t = pi y is -17, which puts the tip at
// 0.55 - 0.5 = 0.05.
std::vector<Vec2> HeartOutline() {
    std::vector<Vec2> v;
    const int n = 40;
    for (int i = 0; i < n; ++i) {
        float t = 2 * 3.14159265f * float(i) / float(n);
        float x = 16 * std::pow(std::sin(t), 3.0f);
        float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        v.push_back({0.5f + x / 34.0f, 0.55f + y / 34.0f});
    }
    return v;
}

std::vector<Vec2> GrinOutline() {
    std::vector<Vec2> v{{0, 1}, {1, 1}};
    const int n = 24;
    // The arc runs from right to left and skips both of its ends, as they are the two corners
    // already in the list. Halfway, at i = 12, it reaches the lowest point (0.5, 0).
    for (int i = 1; i < n; ++i) {
        float a = 3.14159265f * float(i) / float(n);
        v.push_back({0.5f + 0.5f * std::cos(a), 1 - std::sin(a)});
    }
    return v;
}

namespace {
const Color kSkin = Color::Hex("#F4C7A1");
const Color kSkinLine = Color::Hex("#C98B5E");
}  // namespace

// The points go clockwise from the wrist at the top edge. The fingertips at x 0.56 and 0.44 nearly
// meet, and the notch up to y 0.42 separates the fingers.
Paint PinchHand() {
    return Paint{.kind = ShapeKind::Polygon,
                 .size = {0.8f, 0.8f},
                 .fill = kSkin,
                 .outline = kSkinLine,
                 .outlineWidth = 0.03f,
                 .vertices = {{0.25f, 1},
                              {0.75f, 1},
                              {0.86f, 0.68f},
                              {0.8f, 0.34f},
                              {0.56f, 0.03f},
                              {0.6f, 0.26f},
                              {0.5f, 0.42f},
                              {0.4f, 0.26f},
                              {0.44f, 0.03f},
                              {0.2f, 0.34f},
                              {0.14f, 0.68f}}};
}

// Has the box size and the wrist points of PinchHand, so exchanging the two sprites leaves the
// wrist in place; the fingertips move out to x 0.93 and 0.07.
Paint OpenHand() {
    return Paint{.kind = ShapeKind::Polygon,
                 .size = {0.8f, 0.8f},
                 .fill = kSkin,
                 .outline = kSkinLine,
                 .outlineWidth = 0.03f,
                 .vertices = {{0.25f, 1},
                              {0.75f, 1},
                              {0.86f, 0.68f},
                              {1, 0.3f},
                              {0.93f, 0.08f},
                              {0.74f, 0.38f},
                              {0.5f, 0.46f},
                              {0.26f, 0.38f},
                              {0.07f, 0.08f},
                              {0, 0.3f},
                              {0.14f, 0.68f}}};
}

// The caller has to play the returned system. With no emission over time and one burst at time 0,
// a run gives `count` particles, and their 1.1 s life ends within the 1.2 s duration.
ParticleSystem* Burst(const std::string& name, Transform* parent, Vec3 local, const Paint& p,
                      int count, int order) {
    Transform* t = Node(name, parent, local);
    auto* ps = t->gameObject()->AddComponent<ParticleSystem>();
    ps->SetSprite(MakeSprite(p));
    ps->SetSortingOrder(order);
    auto& m = ps->main();
    m.playOnAwake = false;
    m.loop = false;
    m.duration = 1.2f;
    m.startLifetime = 1.1f;
    m.startSpeed = 2.2f;
    // Particles have a single size, so the longer side of the shape is used.
    m.startSize = std::max(p.size.x, p.size.y);
    // The negative factor works against gravity, so the pieces drift slightly upwards.
    m.gravityModifier = -0.05f;
    ps->emission().rateOverTime = 0;
    ps->emission().bursts = {{0, count}};
    ps->shape().radius = 0.2f;
    return ps;
}

// The root gets the controller first, then its children from back to front. Templates add their
// own objects to the same root afterwards and pass the returned controller on to their game.
LevelController* SetUpLevel(GameObject& root, TypeMiniGame type, AttributeDifficultyLevel step,
                            Color sky, const std::string& title, Color titleColor) {
    auto* lc = root.AddComponent<LevelController>();
    lc->typeMiniGame = type;
    lc->difficultyLevel = {step};
    Transform* t = root.transform();
    // The extra unit leaves half a unit beyond each screen edge: 2 * 2.8125 + 1 = 6.625 wide and
    // 11 high.
    SpriteRenderer* backdrop =
        Draw("Backdrop", t, {0, 0, 0},
             Paint{.size = {2 * kHalfWidth + 1, 2 * kHalfHeight + 1}, .fill = sky}, kBackdrop);
    // The device-camera picture takes the backdrop's place while it shows.
    root.AddComponent<OnCameraAction>()->bg = backdrop->gameObject();
    Text("Title", t, {0, kTitleY, 0}, title, {5.4f, 0.5f}, titleColor, kTitle, 0.36f);
    // Left at Paint's white fill and sorted at 300, above the title and the hints; the controller
    // receives the renderer through spriteAnimBG.
    SpriteRenderer* curtain =
        Draw("Curtain", t, {0, 0, 0}, Paint{.size = {2 * kHalfWidth + 1, 2 * kHalfHeight + 1}},
             kCurtain);
    lc->spriteAnimBG = curtain;
    return lc;
}

}  // namespace level_kit
