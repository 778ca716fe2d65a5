/*
 * Emits, moves and draws short-lived sprites. Update passes the frame time to Simulate, which
 * spawns what is due, moves and ages the particles, and calls Finish once emission is over and
 * none are left. playing_ gates the whole simulation, while emitting_ gates only timed emission,
 * so particles can outlive it. time_ starts at minus the start delay, and timed emission waits
 * until it reaches zero.
 */
#include "engine/render/particle_system.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/shapes.h"

namespace engine {
namespace {
// This engine's copy: a new Engine starts from here.
struct World {
    uint32_t seed = 1;
};
World& W() {
    return Engine::CurrentLocal<World>();
}
constexpr float kGravity = 9.81f;
}  // namespace

void ParticleSystem::Awake() {
    // Each system takes the next seed of its engine, so the random sequences differ between
    // systems but repeat when they awake in the same order.
    rng_.seed(W().seed++ * 7919u);
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    // startedOnce_ keeps a system from starting by itself again when it is disabled and
    // re-enabled.
    if (main_.playOnAwake && !startedOnce_) Play(false);
}

template <class F>
void ParticleSystem::ForChildren(bool withChildren, F&& fn) {
    if (!withChildren) {
        fn(this);
        return;
    }
    for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
        fn(p);
}

void ParticleSystem::Play(bool withChildren) {
    ForChildren(withChildren, [](ParticleSystem* p) {
        p->startedOnce_ = true;
        // Resuming keeps the clock, the bursts already fired and the emission remainder.
        if (p->paused_) {
            p->paused_ = false;
            p->playing_ = true;
            return;
        }
        // A system that has stopped emitting but still has live particles falls through and
        // restarts, keeping those particles.
        if (p->playing_ && p->emitting_) return;
        p->playing_ = true;
        p->emitting_ = true;
        p->time_ = -p->main_.startDelay;
        p->emitAccumulator_ = 0;
        p->nextBurst_ = 0;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForChildren(withChildren, [behavior](ParticleSystem* p) {
        p->emitting_ = false;
        p->paused_ = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) p->particles_.clear();
        // With particles left, playing_ is not touched, so a running system goes on until Simulate
        // calls Finish. When it is cleared here, the stop action does not run.
        if (p->particles_.empty()) p->playing_ = false;
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForChildren(withChildren, [](ParticleSystem* p) {
        if (p->playing_) {
            p->paused_ = true;
            p->playing_ = false;
        }
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForChildren(withChildren, [](ParticleSystem* p) { p->particles_.clear(); });
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        Spawn();
}

void ParticleSystem::Spawn() {
    if (int(particles_.size()) >= main_.maxParticles) return;
    std::uniform_real_distribution<float> u(0, 1);
    Particle p;
    // The square root spreads points evenly over the disc: a quarter of them land within half the
    // radius, which holds a quarter of the area.
    float r = shape_.radius * std::sqrt(u(rng_));
    float a = 2 * kPi * u(rng_);
    Vec3 offset{std::cos(a) * r, std::sin(a) * r, 0};
    float base = std::atan2(shape_.direction.y, shape_.direction.x);
    float spread = Mathf::Clamp(shape_.angle, 0.0f, 360.0f) * kDeg2Rad;
    // The spread is centred on the shape's direction, so an angle of 90 gives up to 45 degrees
    // either way.
    float dir = base + (u(rng_) - 0.5f) * spread;
    Vec3 v{std::cos(dir) * main_.startSpeed, std::sin(dir) * main_.startSpeed, 0};
    // World particles are placed once, here, and do not follow the object later; local ones are
    // transformed when drawn.
    if (main_.simulationSpace == ParticleSystemSimulationSpace::World) {
        p.pos = transform()->TransformPoint(offset);
        p.vel = transform()->TransformDirection(v);
    } else {
        p.pos = offset;
        p.vel = v;
    }
    // The minimum keeps the division by life in Draw away from zero.
    p.life = std::max(0.01f, main_.startLifetime);
    p.size = main_.startSize;
    p.color = main_.startColor;
    particles_.push_back(p);
}

void ParticleSystem::Update() {
    if (!playing_) return;
    Simulate(main_.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void ParticleSystem::Simulate(float dt) {
    if (!playing_ || dt <= 0) return;
    float prev = time_;
    time_ += dt;
    if (emitting_ && time_ >= 0) {
        // Time spent in the start delay does not count: going from -0.5 to 0.1 emits for 0.1
        // seconds.
        float from = std::max(0.0f, prev), to = time_;
        if (emission_.enabled) {
            // The fraction carries over to the next step: a rate of 10 over 0.25 seconds gives
            // 2.5, so two particles spawn and 0.5 remains.
            emitAccumulator_ += emission_.rateOverTime * (to - from);
            while (emitAccumulator_ >= 1) {
                Spawn();
                emitAccumulator_ -= 1;
            }
            // The walk stops at the first burst that is not due, so bursts must be listed in order
            // of time.
            while (nextBurst_ < emission_.bursts.size() &&
                   emission_.bursts[nextBurst_].time <= to) {
                Emit(emission_.bursts[nextBurst_].count);
                ++nextBurst_;
            }
        }
        if (time_ >= main_.duration) {
            if (main_.loop) {
                // The overshoot is kept and bursts start over: with a duration of 5, a time of 5.1
                // becomes 0.1, and a burst at 0 fires in this same step.
                time_ -= main_.duration;
                nextBurst_ = 0;
                while (nextBurst_ < emission_.bursts.size() &&
                       emission_.bursts[nextBurst_].time <= time_) {
                    Emit(emission_.bursts[nextBurst_].count);
                    ++nextBurst_;
                }
            } else {
                emitting_ = false;
            }
        }
    }
    Vec3 g{0, -kGravity * main_.gravityModifier, 0};
    for (auto& p : particles_) {
        // Velocity changes before position, and particles spawned in this step also move and age
        // by the full dt.
        p.vel += g * dt;
        p.pos += p.vel * dt;
        p.age += dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (!emitting_ && particles_.empty()) Finish();
}

void ParticleSystem::Finish() {
    // Cleared before the stop action, so a callback that calls Play restarts the system.
    playing_ = false;
    switch (main_.stopAction) {
        case ParticleSystemStopAction::Disable:
            gameObject()->SetActive(false);
            break;
        case ParticleSystemStopAction::Destroy:
            Destroy(gameObject());
            break;
        case ParticleSystemStopAction::Callback:
            if (onStopped) onStopped();
            break;
        case ParticleSystemStopAction::None:
            break;
    }
}

Bounds ParticleSystem::bounds() const {
    // Starting at the object's position gives a valid box even with no particles.
    Bounds b(transform()->position(), {});
    for (auto& p : particles_)
        b.Encapsulate(main_.simulationSpace == ParticleSystemSimulationSpace::World
                          ? p.pos
                          : transform()->TransformPoint(p.pos));
    return b;
}

void ParticleSystem::Draw(RenderContext& ctx) {
    if (particles_.empty()) return;
    if (!sprite_) sprite_ = Sprites::Circle(Color::White(), 32);
    const Texture2D* tex = sprite_->texture().get();
    Rect uv = sprite_->uv();
    Vec2 q[4] = {{uv.x, uv.y},
                 {uv.x + uv.width, uv.y},
                 {uv.x + uv.width, uv.y + uv.height},
                 {uv.x, uv.y + uv.height}};
    Color tint = materialColor();
    bool local = main_.simulationSpace == ParticleSystemSimulationSpace::Local;
    Vec3 sc = local ? transform()->lossyScale() : Vec3::One();
    for (auto& p : particles_) {
        float t = Mathf::Clamp01(p.age / p.life);
        // endColor multiplies the particle's start colour, so white means no change over its life.
        Color c = Color::Lerp(p.color, p.color * life_.endColor, t) * tint;
        if (life_.fadeOut) c.a *= 1 - t;
        // s is half the edge length: size 2 with endSize 0 at half life gives 0.5, a quad 1 unit
        // wide.
        float s = p.size * (1 + (life_.endSize - 1) * t) * 0.5f;
        Vec3 center = local ? transform()->TransformPoint(p.pos) : p.pos;
        // The quad lies along the world x and y axes; taking the absolute scale keeps a mirrored
        // object from flipping it.
        Vec3 ex{s * std::abs(sc.x), 0, 0}, ey{0, s * std::abs(sc.y), 0};
        Vec3 w[4] = {center - ex - ey, center + ex - ey, center + ex + ey, center - ex + ey};
        ctx.DrawQuad(w, q, tex, c);
    }
}

}  // namespace engine
