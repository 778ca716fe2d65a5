#pragma once
// One tween domain: a pool of tweens with its own kill-all, pause-all and default ease. The engine
// has two (Tweens::Main() and Tweens::Popup()), driven by the TweenService in frame phase 6.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_record.h"

namespace engine {

class Transform;

// Components a one-axis tween writes.
enum TweenAxis : uint8_t { kAxisX = 1, kAxisY = 2, kAxisZ = 4, kAxisXYZ = 7 };

// Shared by the domains of one engine: the update pass, so a tween made during an update (in any
// domain) waits for the next one.
struct TweenPass {
    uint64_t pass = 1;
    int depth = 0;  // > 0 while tweens are being updated
};

namespace tween_detail {
template <class T>
using ValueOf = std::conditional_t<std::is_arithmetic_v<T>, float, T>;
}

class TweenDomain {
  public:
    TweenDomain(uint8_t index, Ease defaultEase, TweenPass* pass);
    ~TweenDomain();
    TweenDomain(const TweenDomain&) = delete;
    TweenDomain& operator=(const TweenDomain&) = delete;

    uint8_t index() const { return index_; }
    // Used when a tween names no ease.
    Ease defaultEase() const { return defaultEase_; }
    void SetDefaultEase(Ease e) { defaultEase_ = e == Ease::Unset ? Ease::OutQuad : e; }

    // Transform tweens; the target is the transform. axes limits a move to some components.
    Tween Move(Transform* t, Vec3 end, float duration, bool local, uint8_t axes = kAxisXYZ);
    Tween Scale(Transform* t, Vec3 end, float duration, uint8_t axes = kAxisXYZ);
    Tween Rotate(Transform* t, Vec3 euler, float duration, RotateMode mode, bool local);
    // Each axis turns the short way round (rotates only the given axes).
    Tween RotateClosest(Transform* t, Vec3 euler, float duration, bool local,
                        uint8_t axes = kAxisXYZ);
    Tween Jump(Transform* t, Vec3 end, float power, int numJumps, float duration, bool local);
    // Straight segments through the waypoints, at constant speed along the path.
    Tween Path(Transform* t, std::vector<Vec3> waypoints, float duration, bool local);

    // Any float, Vec2, Vec3 or Color through a getter and setter, from the value read at start-up.
    Tween To(TweenTarget target, std::function<float()> get, std::function<void(float)> set,
             float end, float duration);
    Tween To(TweenTarget target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
             float duration);
    Tween To(TweenTarget target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
             float duration);
    Tween To(TweenTarget target, std::function<Color()> get, std::function<void(Color)> set,
             Color end, float duration);
    // Lambdas work directly; the value type follows `end`.
    template <class G, class S, class T>
    Tween To(TweenTarget target, G&& get, S&& set, T end, float duration) {
        using V = tween_detail::ValueOf<T>;
        return To(target, std::function<V()>(std::forward<G>(get)),
                  std::function<void(V)>(std::forward<S>(set)), V(end), duration);
    }
    // From a given start value to an end value, written through the setter.
    Tween FromTo(TweenTarget target, float from, float to, float duration,
                 std::function<void(float)> set);
    Tween FromTo(TweenTarget target, Vec2 from, Vec2 to, float duration,
                 std::function<void(Vec2)> set);
    Tween FromTo(TweenTarget target, Vec3 from, Vec3 to, float duration,
                 std::function<void(Vec3)> set);
    Tween FromTo(TweenTarget target, Color from, Color to, float duration,
                 std::function<void(Color)> set);

    // Calls fn after `delay` seconds (a tween, so kill-all cancels it).
    Tween DelayedCall(float delay, std::function<void()> fn, bool unscaled,
                      TweenTarget target = {});
    Sequence NewSequence();

    // Control over the whole domain or by key. Tweens inside sequences follow their sequence.
    int KillAll(bool complete = false);
    int Kill(TweenTarget target, bool complete = false);
    int KillById(const std::string& id, bool complete = false);
    int KillById(int id, bool complete = false);
    int CompleteAll();
    int Complete(TweenTarget target);
    int PauseAll();
    int PlayAll();
    int Pause(TweenTarget target);
    int Play(TweenTarget target);
    bool IsTweening(TweenTarget target) const;
    bool IsTweeningId(const std::string& id) const;
    bool IsTweeningId(int id) const;
    int ActiveCount() const;  // live top-level tweens and sequences
    int PlayingCount() const;
    // The live top-level tween whose serial has these low 31 bits (the popup domain's integer
    // ids), optionally only if keyed on target.
    Tween FindByShortId(int id, TweenTarget target = {}) const;

    // Frame phase 6: scaled tweens, then unscaled ones.
    void Update(float dt, float unscaledDt);
    // Frees the slots of dead tweens; only between updates.
    void Collect();
    // Drops every tween without callbacks (engine shutdown).
    void Clear();

    // Internal: handle access.
    tween_detail::Record* Find(uint32_t slot, uint64_t serial);
    void HandleKill(uint32_t slot, bool complete);
    void HandleComplete(uint32_t slot);
    bool TargetAlive(const tween_detail::Record& r) const;
    enum class SeqMode { Append, Join, Insert };
    void SeqInsert(uint32_t seqSlot, uint64_t serial, SeqMode mode, float at,
                   const TweenBase* child, std::function<void()> call);
    void SeqInterval(uint32_t seqSlot, uint64_t serial, float seconds, bool prepend);

  private:
    using Record = tween_detail::Record;
    static constexpr uint32_t kBlock = 256;
    struct Block {
        std::array<Record, kBlock> r;
    };

    Record& At(uint32_t slot) { return blocks_[slot / kBlock]->r[slot % kBlock]; }
    const Record& At(uint32_t slot) const { return blocks_[slot / kBlock]->r[slot % kBlock]; }
    bool Alive(uint32_t slot, uint64_t serial) const {
        const Record& r = At(slot);
        return r.serial == serial && r.alive;
    }
    Record* SequenceToBuild(uint32_t seqSlot, uint64_t serial);
    uint32_t Allocate(tween_detail::Kind kind, TweenTarget target, float duration);
    Tween Handle(uint32_t slot) const;
    Tween NewTransformTween(Transform* t, tween_detail::Prop prop, tween_detail::Value v, Vec3 arg,
                            float duration, uint8_t axes, const char* what);
    uint32_t NewCustom(TweenTarget target, tween_detail::Value v,
                       std::unique_ptr<tween_detail::Accessor> a, const float* end, float duration);

    void Advance(uint32_t slot, float dt);
    void Startup(Record& r);
    bool StartIfNeeded(uint32_t slot);
    void Goto(uint32_t slot, float position, bool fire);
    void GotoTweener(uint32_t slot, float position, bool fire);
    void GotoSequence(uint32_t slot, float position, bool fire);
    void FinishZeroLength(uint32_t slot, bool fire);
    void FinishRender(uint32_t slot, float position, bool atEnd, bool fire);
    void RenderSequence(uint32_t slot, float from, float to, bool fire);
    void ChildGoto(const tween_detail::SeqItem& item, float local, bool fire);
    void Apply(uint32_t slot, float eased, int loop, bool fireWaypoints);
    float Eval(const Record& r, float t) const;
    void CompleteNow(uint32_t slot);
    void KillNow(uint32_t slot, bool fireKill);
    void KillChildren(Record& seq);
    enum class Action { Kill, Complete, Pause, Play };
    template <class Pred>
    int ForTopLevel(Pred&& match, Action action);

    // Raises one callback member; false when the tween died meanwhile.
    template <class F, class... A>
    bool Fire(uint32_t slot, uint8_t bit, F Record::*member, A... args);

    uint8_t index_;
    Ease defaultEase_;
    TweenPass* pass_;
    std::vector<std::unique_ptr<Block>> blocks_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> live_;  // slots in creation order, dead ones until the next Collect
    std::vector<uint32_t> scratch_;
    bool dirty_ = false;
};

}  // namespace engine

namespace engine {

// Callbacks are moved out while they run, so one may replace or clear itself, or kill its own
// tween.
template <class F, class... A>
bool TweenDomain::Fire(uint32_t slot, uint8_t bit, F Record::*member, A... args) {
    Record& r = At(slot);  // blocks never move, and slots are only reused after Collect
    if (!(r.callbacks & bit)) return r.alive;
    const uint64_t serial = r.serial;
    F fn = std::move(r.*member);
    r.*member = nullptr;
    fn(args...);
    // Still set and empty: untouched by the callback, so it stays.
    if (r.serial == serial && (r.callbacks & bit) && !(r.*member)) r.*member = std::move(fn);
    return Alive(slot, serial);
}

}  // namespace engine
