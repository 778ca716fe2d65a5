#pragma once
// Small components templates attach to scene objects: a punch jump, a touch burst, a placeholder
// switch, a scrolling texture, a pause clamp, a spinner and a sprite outline.
#include <string>

#include "engine/engine.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"

class MusicAnimation : public engine::Component {
  public:
    engine::Ref<engine::Transform> punch;
    void RunAnim() { Punch(); }
    void Punch();
};

// Plays its burst where the finger goes down.
class InputEffect : public engine::Component {
  public:
    engine::Ref<engine::ParticleSystem> effectTouch;
    void Update() override;
};

// The placeholder shows exactly while this object is off.
class OnOffHolder : public engine::Component {
  public:
    engine::Ref<engine::GameObject> _placeHolder;
    void OnEnable() override;
    void OnDisable() override;
};

// Scrolls the material's main texture along `angle` at `speed` texture widths a second.
class SetMainTexture : public engine::Component {
  public:
    engine::MaterialPtr material;
    float speed = 0.1f;
    float angle = 30;  // degrees
    float timeUpdate = 0;
    float timerun = 0;

    static constexpr const char* kMainTex = "_MainTex";
    static constexpr float kUpdateEvery = 0.01f;

    void OnEnable() override;
    void Update() override;
};

// Holds game time at zero while it is enabled; gives back the time scale it found when it is
// disabled, so a paused screen that goes away does not leave the game frozen.
class CheckPause : public engine::Component {
  public:
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

  private:
    float before_ = 1;
};

// Turns its object by -speed degrees about z every frame.
class Rotate : public engine::Component {
  public:
    float speed = 0;
    void LateUpdate() override;
};

// An outline drawn around a sprite through a material made from `shader` on first use.
class SpriteOutlineFx : public engine::Component {
  public:
    engine::Color _outlineColor = engine::Color::White();
    float _sampleDistance = 2;
    std::string shader;
    engine::MaterialPtr _material;

    static constexpr const char* kDistance = "_Distance";
    static constexpr const char* kColor = "_Color";

    engine::Color outlineColor() const { return _outlineColor; }
    void SetoutlineColor(engine::Color c) { _outlineColor = c; }
    float sampleDistance() const { return _sampleDistance; }
    void SetsampleDistance(float d) { _sampleDistance = d; }
    void Setup();
    void OnCliceked();
};
