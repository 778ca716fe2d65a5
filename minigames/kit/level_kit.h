#pragma once
// Builder helpers shared by every family's templates: procedural sprites placed in world units,
// empty marks, and the level root with its backdrop, title and curtain.
#include <string>
#include <vector>

#include "core/level_controller.h"
#include "engine/render/particle_system.h"
#include "engine/render/shapes.h"
#include "engine/render/sprite_renderer.h"

namespace level_kit {

// The visible world of the portrait camera (orthographic size 5).
constexpr float kHalfWidth = 2.8125f;
constexpr float kHalfHeight = 5.0f;
// Texture pixels per world unit: about the screen's density, so shapes and labels stay crisp.
constexpr float kPixelsPerUnit = 160;

// Sorting orders used by every template.
enum Layer {
    kBackdrop = -100,
    kScenery = 0,
    kProps = 10,
    kMover = 30,
    kHint = 60,
    kTitle = 80,
    kCurtain = 300
};

// A shape in world units; labels are centred, sizes are world units.
struct Paint {
    engine::ShapeKind kind = engine::ShapeKind::Rectangle;
    engine::Vec2 size{1, 1};
    engine::Color fill = engine::Color::White();
    engine::Color outline = engine::Color::Clear();
    float outlineWidth = 0;
    float cornerRadius = 0.2f;
    std::vector<engine::Vec2> vertices;  // 0..1 of the box, y up
    int sides = 6;
    int points = 5;
    float innerRatio = 0.5f;
    std::string label;
    engine::Color labelColor = engine::Color::Black();
    float labelSize = 0;  // world units; 0 fits the box
    engine::Vec2 pivot{0.5f, 0.5f};
};

engine::SpritePtr MakeSprite(const Paint& p);
// An empty object (a mark or a group) at a local position.
engine::Transform* Node(const std::string& name, engine::Transform* parent,
                        engine::Vec3 local = {});
// A sprite object at a local position, turned by rotZ degrees.
engine::SpriteRenderer* Draw(const std::string& name, engine::Transform* parent, engine::Vec3 local,
                             const Paint& p, int order, float rotZ = 0);
// Text only, on a transparent box; size 0 fits the box.
engine::SpriteRenderer* Text(const std::string& name, engine::Transform* parent, engine::Vec3 local,
                             const std::string& text, engine::Vec2 box, engine::Color color,
                             int order, float size = 0);
// The "TAP!" hint: an arrow pointing at the target (rotZ turns it from pointing down) and the word.
engine::Transform* TapHint(engine::Transform* parent, engine::Vec3 local, engine::Color color,
                           float rotZ = 0, const std::string& word = "TAP!");
// A heart outline (for vertices), a crescent smile, a half disc with its flat side up.
std::vector<engine::Vec2> HeartOutline();
std::vector<engine::Vec2> GrinOutline();

// A hand from above pinching something under it, and the same hand opened.
Paint PinchHand();
Paint OpenHand();

// A one-off burst of small shapes that plays when asked.
engine::ParticleSystem* Burst(const std::string& name, engine::Transform* parent,
                              engine::Vec3 local, const Paint& p, int count, int order);

// The level root: controller with its one step, a full-screen backdrop, the title and the curtain.
// The title sits under the in-level menu; the play area stays below kPlayTop.
constexpr float kTitleY = 2.72f;
constexpr float kPlayTop = 2.4f;
// The bottom banner (50 dp at the phone's 420 dpi, of the 1920-point screen) covers the world
// below this: what moves stays above it.
constexpr float kPlayBottom = -kHalfHeight + 50.0f * 420 / 160 * (2 * kHalfHeight) / 1920;
LevelController* SetUpLevel(engine::GameObject& root, TypeMiniGame type,
                            AttributeDifficultyLevel step, engine::Color sky,
                            const std::string& title,
                            engine::Color titleColor = engine::Color::Hex("#2B2D42"));

}  // namespace level_kit
