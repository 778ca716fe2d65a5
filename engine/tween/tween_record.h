#pragma once
// Internal: the pooled state of one tween. Only the tween domain and its handles use it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace engine::tween_detail {

inline constexpr uint32_t kNoSlot = 0xFFFFFFFFu;

enum class Kind : uint8_t { Tweener, Sequence, Call };
// What a tweener writes to.
enum class Prop : uint8_t { Custom, Position, LocalPosition, Scale, Rotation, LocalRotation };
// How its value is interpolated.
enum class Value : uint8_t {
    None,  // a delayed call: nothing to write
    Float,
    Vec2,
    Vec3,
    Color,
    Quat,          // shortest-way rotation
    Euler,         // Euler angles as given (beyond 360)
    EulerClosest,  // Euler angles, each axis the short way round
    Jump,
    Path,
};

inline int Components(Value v) {
    switch (v) {
        case Value::Float:
            return 1;
        case Value::Vec2:
            return 2;
        case Value::Vec3:
        case Value::Euler:
        case Value::EulerClosest:
        case Value::Jump:
            return 3;
        case Value::Color:
        case Value::Quat:
            return 4;
        default:
            return 0;
    }
}

// Reads and writes a generic tween's value through the caller's getter and setter.
struct Accessor {
    virtual ~Accessor() = default;
    virtual bool CanGet() const = 0;
    virtual void Get(float* out) const = 0;
    virtual void Set(const float* v) const = 0;
};

struct PathData {
    std::vector<Vec3> waypoints;  // as given
    std::vector<Vec3> points;     // start, then the waypoints (filled at start-up)
    std::vector<float> lengths;   // distance along the path to each point
    int lastWaypoint = -1;        // last waypoint reported in this loop
};

struct SeqItem {
    uint32_t slot = kNoSlot;  // kNoSlot: a callback
    uint64_t serial = 0;
    float at = 0;
    float length = 0;  // the child's whole length, all loops
    uint32_t order = 0;
    std::function<void()> call;
};

struct SeqData {
    std::vector<SeqItem> items;
    float length = 0;       // one loop of the sequence
    float lastInsert = 0;   // where Join puts the next item
    float cursor = 0;       // current time within the loop, after easing
    bool inclusive = true;  // callbacks at the cursor itself still fire
    uint32_t epoch = 0;     // bumped on each render so a nested render stops the outer one
    uint32_t nextOrder = 0;
};

// Which callbacks a record has, so the per-frame path tests one byte instead of each function.
enum CallbackBit : uint8_t {
    kOnStart = 1,
    kOnUpdate = 2,
    kOnStepComplete = 4,
    kOnComplete = 8,
    kOnKill = 16,
    kOnWaypoint = 32,
};

struct Record {
    uint64_t serial = 0;
    bool alive = false;
    uint8_t callbacks = 0;  // CallbackBit set
    Kind kind = Kind::Tweener;
    Prop prop = Prop::Custom;
    Value value = Value::None;
    uint8_t axes = 0xF;  // components written (one-axis moves keep the others live)
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Linear;
    bool playing = true;
    bool delayDone = false;
    bool started = false;   // start values taken and OnStart raised
    bool rendered = false;  // a value has been applied at least once
    bool complete = false;
    bool unscaled = false;
    bool relative = false;
    bool fixedStart = false;    // from-to tweens keep the given start value
    uint32_t parent = kNoSlot;  // owning sequence
    uint64_t createdPass = 0;
    uint64_t updatedPass = 0;
    ObjectId target;   // kill-by-target key; its destruction kills the tween
    ObjectId subject;  // the object written to (a transform, or a generic tween's first target)
    int loops = 1;
    int completedLoops = 0;
    float duration = 0;
    float delay = 0;
    float delayElapsed = 0;
    float position = 0;  // seconds played, all loops
    float easeA = kEaseDefault, easeB = kEaseDefault;
    float from[4] = {}, to[4] = {}, arg[4] = {};
    float jumpPower = 0;
    int jumps = 1;
    std::shared_ptr<const AnimationCurve> curve;
    std::unique_ptr<Accessor> accessor;
    std::unique_ptr<PathData> path;
    std::unique_ptr<SeqData> seq;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
    std::function<void(int)> onWaypoint;
    std::string idText;
    int idNumber = 0;
    uint8_t idKind = 0;  // 0 none, 1 number, 2 text

    bool hasTarget() const { return target.generation != 0; }
    float FullLength() const;  // all loops; infinite for endless ones
    void Reset();
};

}  // namespace engine::tween_detail
