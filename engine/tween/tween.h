#pragma once
// Tween handles. A handle names one tween of a domain by slot and serial; once the tween is gone
// (completed, killed, or its target destroyed) every call on the handle does nothing.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/ease.h"

namespace engine {

enum class LoopType : uint8_t {
    Restart,      // each loop starts again from the start value
    Yoyo,         // every other loop plays backwards
    Incremental,  // each loop continues from where the last one ended
};

enum class RotateMode : uint8_t {
    Fast,           // the shortest way to the end rotation
    FastBeyond360,  // Euler angles interpolated as given, so 0 -> 720 turns twice
};

// The object a tween is keyed on for kill-by-target and whose destruction silently kills it.
struct TweenTarget {
    ObjectId id;
    TweenTarget() = default;
    TweenTarget(std::nullptr_t) {}
    TweenTarget(const Object* o) : id(o ? o->id() : ObjectId{}) {}
    template <class T>
    TweenTarget(const Ref<T>& r) : id(r.id()) {}
    bool valid() const { return id.generation != 0; }
};

class TweenDomain;

// Control and queries shared by every handle kind.
class TweenBase {
  public:
    // False once the tween completed, was killed, or its target was destroyed.
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;
    // Seconds played since the delay ended (with loops, or within the current loop).
    float Elapsed(bool includeLoops = true) const;
    // Length of one loop, or of all loops (infinite for endless loops).
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const;
    float Delay() const;

    // complete = true first jumps to the end and runs the completion callbacks.
    void Kill(bool complete = false) const;
    // Jumps to the end, runs OnUpdate, OnStepComplete, OnComplete, then kills the tween. Endless
    // loops have no end: the tween is only killed.
    void Complete() const;
    void Pause() const;
    void Play() const;

    bool operator==(const TweenBase& o) const { return serial_ == o.serial_; }
    // Unique per tween for the whole run (0 for an empty handle).
    uint64_t serial() const { return serial_; }

  protected:
    friend class TweenDomain;
    void SetEaseImpl(Ease e, float a, float p) const;
    void SetCurveImpl(const AnimationCurve& c) const;
    void SetDelayImpl(float d) const;
    void SetLoopsImpl(int loops, LoopType type) const;
    void SetUpdateImpl(bool unscaled) const;
    void SetRelativeImpl(bool on) const;
    void SetIdImpl(std::string id) const;
    void SetIdImpl(int id) const;
    void SetTargetImpl(TweenTarget t) const;
    void OnStartImpl(std::function<void()> f) const;
    void OnUpdateImpl(std::function<void()> f) const;
    void OnStepCompleteImpl(std::function<void()> f) const;
    void OnCompleteImpl(std::function<void()> f) const;
    void OnKillImpl(std::function<void()> f) const;
    void OnWaypointChangeImpl(std::function<void(int)> f) const;
    TweenDomain* domain() const;

    uint64_t serial_ = 0;
    uint32_t index_ = 0;
    uint8_t domain_ = 0;
};

// Chained settings; each returns the handle so calls can follow one another.
template <class D>
class BasicTween : public TweenBase {
  public:
    D& SetEase(Ease e) {
        SetEaseImpl(e, kEaseDefault, kEaseDefault);
        return Self();
    }
    D& SetEase(Ease e, float overshootOrAmplitude) {
        SetEaseImpl(e, overshootOrAmplitude, kEaseDefault);
        return Self();
    }
    D& SetEase(Ease e, float amplitude, float period) {
        SetEaseImpl(e, amplitude, period);
        return Self();
    }
    D& SetEase(const AnimationCurve& curve) {
        SetCurveImpl(curve);
        return Self();
    }
    // Seconds before the tween starts (and takes its start value); only once, not per loop.
    D& SetDelay(float seconds) {
        SetDelayImpl(seconds);
        return Self();
    }
    // loops: 1 plays once, -1 forever.
    D& SetLoops(int loops, LoopType type = LoopType::Restart) {
        SetLoopsImpl(loops, type);
        return Self();
    }
    // true: real (unscaled) time, so it keeps running at time scale 0.
    D& SetUpdate(bool unscaled) {
        SetUpdateImpl(unscaled);
        return Self();
    }
    // The end value is an offset from the start value.
    D& SetRelative(bool relative = true) {
        SetRelativeImpl(relative);
        return Self();
    }
    D& SetId(std::string id) {
        SetIdImpl(std::move(id));
        return Self();
    }
    D& SetId(const char* id) {
        SetIdImpl(std::string(id));
        return Self();
    }
    D& SetId(int id) {
        SetIdImpl(id);
        return Self();
    }
    // Re-keys the tween for kill-by-target (and ties its life to that object).
    D& SetTarget(TweenTarget t) {
        SetTargetImpl(t);
        return Self();
    }
    D& OnStart(std::function<void()> f) {
        OnStartImpl(std::move(f));
        return Self();
    }
    D& OnUpdate(std::function<void()> f) {
        OnUpdateImpl(std::move(f));
        return Self();
    }
    D& OnStepComplete(std::function<void()> f) {
        OnStepCompleteImpl(std::move(f));
        return Self();
    }
    D& OnComplete(std::function<void()> f) {
        OnCompleteImpl(std::move(f));
        return Self();
    }
    D& OnKill(std::function<void()> f) {
        OnKillImpl(std::move(f));
        return Self();
    }
    // Path tweens: called with the index of each waypoint as it is reached.
    D& OnWaypointChange(std::function<void(int)> f) {
        OnWaypointChangeImpl(std::move(f));
        return Self();
    }

  private:
    D& Self() { return static_cast<D&>(*this); }
};

class Tween : public BasicTween<Tween> {
  public:
    Tween() = default;
    Tween(const TweenBase& b) : BasicTween<Tween>() { static_cast<TweenBase&>(*this) = b; }
};

// A timeline of tweens, intervals and callbacks. Tweens put into a sequence are played by it and
// can no longer be controlled on their own. A sequence is built before its first update.
class Sequence : public BasicTween<Sequence> {
  public:
    Sequence() = default;
    Sequence& Append(const TweenBase& t);
    // At the start time of the last item added.
    Sequence& Join(const TweenBase& t);
    Sequence& Insert(float at, const TweenBase& t);
    Sequence& AppendInterval(float seconds);
    // Shifts everything already in the sequence later.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> f);
    Sequence& InsertCallback(float at, std::function<void()> f);

  private:
    friend class TweenDomain;
};

}  // namespace engine
