/*
 * Builds a minimal level around the sweep base and records what the base passes to its member.
 * Bare() wires one moving square, its two marks, a target and a hint from a spec; when a tap is
 * judged, the base calls MoveTarget, which only stores the arguments, so no ending of a real game
 * gets in the way.
 */
#include "bare_loop.h"

#include "engine/render/shapes.h"
#include "engine/render/sprite_renderer.h"

using namespace engine;

void RecordingLoop::MoveTarget(bool targetType, float speed, bool gameDone) {
    calls.push_back({targetType, speed, gameDone});
}

// Counts the call and still runs the base's tint, so tests can check both.
void RecordingLoop::DelayChangeColor() {
    ++tints;
    MoveLoop::DelayChangeColor();
}

PrefabRef Bare(BareSpec s) {
    return MakePrefab("Bare", [s](GameObject& root) {
        auto* lc = root.AddComponent<LevelController>();
        lc->difficultyLevel = s.steps;
        auto mark = [&](const char* name, Vec3 p) {
            GameObject* g = GameObject::Create(name, root.transform());
            g->transform()->SetLocalPosition(p);
            return g->transform();
        };
        Transform* mover = mark("Mover", s.start);
        auto* sr = mover->gameObject()->AddComponent<SpriteRenderer>();
        sr->SetSprite(Sprites::Rectangle(Color::White(), 40, 40));
        auto* game = mover->gameObject()->AddComponent<RecordingLoop>();
        game->levelController = lc;
        game->boundaryLeft = mark("Left", s.left);
        game->boundaryRight = mark("Right", s.right);
        // The checked point is a child of the mover, so it travels with the sweep.
        game->objCheck = GameObject::Create("Check", mover)->transform();
        game->posTargetCheck = mark("Target", s.target);
        game->typeRangeCheck = s.axis;
        game->speedLoopVertical = s.designerSpeed;
        game->speedDrop = 0.7f;
        game->hintObj = GameObject::Create("Hint", root.transform());
        game->objChangeColor = {sr};
    });
}
