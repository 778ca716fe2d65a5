#pragma once
// Particle bursts: particles emitted at a rate and in timed bursts from a point or circle, moving
// with a start speed under gravity, fading and shrinking over their life; when a non-looping
// system is done it can disable or destroy its object.
#include <functional>
#include <random>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

enum class ParticleSystemStopAction { None, Disable, Destroy, Callback };
enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

struct ParticleBurst {
    float time = 0;
    int count = 10;
};

class ParticleSystem : public Renderer {
  public:
    struct MainModule {
        float duration = 1;
        bool loop = false;
        float startDelay = 0;
        float startLifetime = 1;
        float startSpeed = 5;
        float startSize = 0.2f;
        Color startColor = Color::White();
        float gravityModifier = 0;
        int maxParticles = 200;
        bool playOnAwake = true;
        bool useUnscaledTime = false;
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
        ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10;
        std::vector<ParticleBurst> bursts;
    };
    struct ShapeModule {
        float radius = 0;   // emission from a disc of this radius
        float angle = 360;  // spread of directions around `direction`, degrees
        Vec2 direction{0, 1};
    };
    struct LifetimeModule {
        Color endColor = Color::White();  // multiplies the start colour at the end of life
        bool fadeOut = true;              // alpha falls to 0 over the life
        float endSize = 1;                // size multiplier at the end of life
    };

    MainModule& main() { return main_; }
    EmissionModule& emission() { return emission_; }
    ShapeModule& shape() { return shape_; }
    LifetimeModule& overLifetime() { return life_; }
    SpritePtr sprite() const { return sprite_; }
    void SetSprite(SpritePtr s) { sprite_ = std::move(s); }
    // Called when the system stops with stopAction Callback.
    std::function<void()> onStopped;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool isStopped() const { return !playing_ && !paused_ && particles_.empty(); }
    bool isPaused() const { return paused_; }
    bool isEmitting() const { return playing_ && emitting_; }
    int particleCount() const { return int(particles_.size()); }
    float time() const { return time_; }
    // Advances the simulation (the frame does this; tests may call it).
    void Simulate(float dt);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    Bounds bounds() const override;
    void Draw(RenderContext& ctx) override;

  private:
    struct Particle {
        Vec3 pos, vel;
        float age = 0, life = 1, size = 0.2f;
        Color color;
    };
    template <class F>
    void ForChildren(bool withChildren, F&& fn);
    void Spawn();
    void Finish();
    MainModule main_;
    EmissionModule emission_;
    ShapeModule shape_;
    LifetimeModule life_;
    SpritePtr sprite_;
    std::vector<Particle> particles_;
    std::mt19937 rng_;
    bool playing_ = false, paused_ = false, emitting_ = false, startedOnce_ = false;
    float time_ = 0, emitAccumulator_ = 0;
    size_t nextBurst_ = 0;
};

}  // namespace engine
