/*
 * Creates, sequences, controls and recycles the tweens of one domain. Creation takes a slot from
 * the block pool, fills its Record and returns a handle of slot, serial and domain index; later
 * access through Find works only while the serial matches and the record is alive. A tween put
 * into a sequence gets a parent, and from then on the frame loop, bulk control and counts skip it.
 * Killing only marks records dead, so loops over live_ survive callbacks that create or kill
 * tweens. Collect later returns dead slots to the pool and must run outside those loops.
 */
#include "engine/tween/tween_domain.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace engine {

using tween_detail::Accessor;
using tween_detail::Kind;
using tween_detail::kNoSlot;
using tween_detail::PathData;
using tween_detail::Prop;
using tween_detail::Record;
using tween_detail::SeqData;
using tween_detail::SeqItem;
using tween_detail::Value;

namespace {

// Shared by all domains, so a handle used on the wrong domain cannot match another tween that sits
// at the same slot number. It starts at 1 because Find treats serial 0 as no tween.
uint64_t g_nextSerial = 1;

// Negative, NaN and infinite times become 0, so lengths and positions built from the result start
// out finite and non-negative: -2 gives 0, 1.5 stays 1.5.
float Sanitize(float seconds) {
    return std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f;
}

// Pack and Unpack turn each value type into up to four floats, so a Record can hold any of them in
// plain arrays. Both must keep the same component order, and Pack leaves the floats beyond its
// type's size untouched.
void Pack(float v, float* o) {
    o[0] = v;
}
void Pack(Vec2 v, float* o) {
    o[0] = v.x, o[1] = v.y;
}
void Pack(Vec3 v, float* o) {
    o[0] = v.x, o[1] = v.y, o[2] = v.z;
}
void Pack(Color v, float* o) {
    o[0] = v.r, o[1] = v.g, o[2] = v.b, o[3] = v.a;
}
template <class T>
T Unpack(const float* v);
template <>
float Unpack<float>(const float* v) {
    return v[0];
}
template <>
Vec2 Unpack<Vec2>(const float* v) {
    return {v[0], v[1]};
}
template <>
Vec3 Unpack<Vec3>(const float* v) {
    return {v[0], v[1], v[2]};
}
template <>
Color Unpack<Color>(const float* v) {
    return {v[0], v[1], v[2], v[3]};
}

// Hides the value type behind float arrays, so code that holds only an Accessor can read and write
// any supported type.
template <class T>
struct TypedAccessor final : Accessor {
    std::function<T()> get;
    std::function<void(T)> set;
    bool CanGet() const override { return bool(get); }
    // Needs a getter: calling an empty std::function throws, so check CanGet first. Tweens made by
    // FromTo have none.
    void Get(float* out) const override { Pack(get(), out); }
    void Set(const float* v) const override {
        if (set) set(Unpack<T>(v));
    }
};

// Maps the C++ type to the tag stored in the record. There is no general definition, so a new type
// for the tween macro needs its own specialization here as well as Pack and Unpack.
template <class T>
Value ValueKind();
template <>
Value ValueKind<float>() {
    return Value::Float;
}
template <>
Value ValueKind<Vec2>() {
    return Value::Vec2;
}
template <>
Value ValueKind<Vec3>() {
    return Value::Vec3;
}
template <>
Value ValueKind<Color>() {
    return Value::Color;
}

}  // namespace

TweenDomain::TweenDomain(uint8_t index, Ease defaultEase, TweenPass* pass)
    : index_(index), defaultEase_(defaultEase), pass_(pass) {}

TweenDomain::~TweenDomain() = default;

// ---- creation ----

uint32_t TweenDomain::Allocate(Kind kind, TweenTarget target, float duration) {
    // The pool grows by a whole block when no slot is free. Existing blocks stay where they are,
    // which keeps Record references valid while callbacks create more tweens.
    if (free_.empty()) {
        auto base = uint32_t(blocks_.size() * kBlock);
        blocks_.push_back(std::make_unique<Block>());
        // Pushed from high to low because slots are taken from the back: the first block hands out
        // 0, 1, 2 and so on, the second starts at 256.
        for (uint32_t i = kBlock; i-- > 0;)
            free_.push_back(base + i);
    }
    uint32_t slot = free_.back();
    free_.pop_back();
    Record& r = At(slot);
    // A fresh serial on each use of a slot makes handles from its previous use stale.
    r.serial = g_nextSerial++;
    r.alive = true;
    r.kind = kind;
    r.target = target.id;
    r.duration = Sanitize(duration);
    // Only plain tweeners take the domain's default ease; sequences and delayed calls run
    // linearly, so their time is not bent.
    r.ease = kind == Kind::Tweener ? defaultEase_ : Ease::Linear;
    // Marks a tween made while an update runs, so Update skips it for that pass even in a domain
    // whose turn comes later. Made in pass 7 at depth 1, it first moves in pass 8. Outside an
    // update the mark is 0, below the counter's starting value of 1, and the tween can move in the
    // very next update.
    r.createdPass = pass_->depth > 0 ? pass_->pass : 0;
    live_.push_back(slot);
    return slot;
}

Tween TweenDomain::Handle(uint32_t slot) const {
    Tween t;
    t.serial_ = At(slot).serial;
    t.index_ = slot;
    t.domain_ = index_;
    return t;
}

// Common path of the transform tweens. A null transform gives a warning and an empty handle and
// takes no slot, so callers that set extra fields must look the record up first.
Tween TweenDomain::NewTransformTween(Transform* t, Prop prop, Value v, Vec3 arg, float duration,
                                     uint8_t axes, const char* what) {
    if (!t) {
        Log::Warningf("tween: ", what, " on no transform; nothing to animate");
        return {};
    }
    uint32_t slot = Allocate(Kind::Tweener, t, duration);
    Record& r = At(slot);
    // Kept apart from the target, which can be re-keyed later; TargetAlive checks both, so the
    // tween still ends when its transform goes.
    r.subject = t->id();
    r.prop = prop;
    r.value = v;
    r.axes = axes;
    Pack(arg, r.arg);
    return Handle(slot);
}

Tween TweenDomain::Move(Transform* t, Vec3 end, float duration, bool local, uint8_t axes) {
    return NewTransformTween(t, local ? Prop::LocalPosition : Prop::Position, Value::Vec3, end,
                             duration, axes, "move");
}

Tween TweenDomain::Scale(Transform* t, Vec3 end, float duration, uint8_t axes) {
    return NewTransformTween(t, Prop::Scale, Value::Vec3, end, duration, axes, "scale");
}

// Fast mode turns through a quaternion value, while the other modes work on Euler angles. The
// whole rotation is written either way, so there is no axis mask to pass.
Tween TweenDomain::Rotate(Transform* t, Vec3 euler, float duration, RotateMode mode, bool local) {
    return NewTransformTween(t, local ? Prop::LocalRotation : Prop::Rotation,
                             mode == RotateMode::Fast ? Value::Quat : Value::Euler, euler, duration,
                             kAxisXYZ, "rotate");
}

Tween TweenDomain::RotateClosest(Transform* t, Vec3 euler, float duration, bool local,
                                 uint8_t axes) {
    return NewTransformTween(t, local ? Prop::LocalRotation : Prop::Rotation, Value::EulerClosest,
                             euler, duration, axes, "rotate");
}

Tween TweenDomain::Jump(Transform* t, Vec3 end, float power, int numJumps, float duration,
                        bool local) {
    Tween h = NewTransformTween(t, local ? Prop::LocalPosition : Prop::Position, Value::Jump, end,
                                duration, kAxisXYZ, "jump");
    // Find returns null for the empty handle of a null transform, so the jump settings are skipped
    // then.
    if (Record* r = Find(h.index_, h.serial_)) {
        r->jumpPower = std::isfinite(power) ? power : 0.0f;
        // At least one jump, so a count of 0 or -3 becomes 1.
        r->jumps = std::max(1, numJumps);
    }
    return h;
}

Tween TweenDomain::Path(Transform* t, std::vector<Vec3> waypoints, float duration, bool local) {
    Tween h = NewTransformTween(t, local ? Prop::LocalPosition : Prop::Position, Value::Path, {},
                                duration, kAxisXYZ, "path");
    if (Record* r = Find(h.index_, h.serial_)) {
        r->path = std::make_unique<PathData>();
        r->path->waypoints = std::move(waypoints);
    }
    return h;
}

// Reads exactly four floats from end whatever the value type is, so the caller must pass a full
// array. The macro below zeroes its array first, which leaves unused components at 0.
uint32_t TweenDomain::NewCustom(TweenTarget target, Value v, std::unique_ptr<Accessor> a,
                                const float* end, float duration) {
    uint32_t slot = Allocate(Kind::Tweener, target, duration);
    Record& r = At(slot);
    r.subject = target.id;  // stays the liveness guard of the setter if SetTarget re-keys it
    r.prop = Prop::Custom;
    r.value = v;
    r.accessor = std::move(a);
    std::copy(end, end + 4, r.arg);
    return slot;
}

// Defines To and FromTo for one value type. To keeps the getter for reading a start value later;
// FromTo has no getter, so it stores the start in the record and sets fixedStart to mark it as
// given.
#define ENGINE_TWEEN_TO(T)                                                                        \
    Tween TweenDomain::To(TweenTarget target, std::function<T()> get, std::function<void(T)> set, \
                          T end, float duration) {                                                \
        auto a = std::make_unique<TypedAccessor<T>>();                                            \
        a->get = std::move(get);                                                                  \
        a->set = std::move(set);                                                                  \
        float e[4] = {};                                                                          \
        Pack(end, e);                                                                             \
        return Handle(NewCustom(target, ValueKind<T>(), std::move(a), e, duration));              \
    }                                                                                             \
    Tween TweenDomain::FromTo(TweenTarget target, T from, T to, float duration,                   \
                              std::function<void(T)> set) {                                       \
        auto a = std::make_unique<TypedAccessor<T>>();                                            \
        a->set = std::move(set);                                                                  \
        float e[4] = {};                                                                          \
        Pack(to, e);                                                                              \
        uint32_t slot = NewCustom(target, ValueKind<T>(), std::move(a), e, duration);             \
        Record& r = At(slot);                                                                     \
        r.fixedStart = true;                                                                      \
        Pack(from, r.from);                                                                       \
        return Handle(slot);                                                                      \
    }
ENGINE_TWEEN_TO(float)
ENGINE_TWEEN_TO(Vec2)
ENGINE_TWEEN_TO(Vec3)
ENGINE_TWEEN_TO(Color)
#undef ENGINE_TWEEN_TO

Tween TweenDomain::DelayedCall(float delay, std::function<void()> fn, bool unscaled,
                               TweenTarget target) {
    // The delay is stored as the duration of a Call record, and the function becomes its
    // completion callback. Completing the tween early therefore runs the function, while killing
    // it does not.
    uint32_t slot = Allocate(Kind::Call, target, delay);
    Record& r = At(slot);
    // The callback bit must agree with the stored function: Fire calls the member whenever the bit
    // is set, so an empty function must not set it.
    if (fn) r.callbacks |= tween_detail::kOnComplete;
    r.onComplete = std::move(fn);
    r.unscaled = unscaled;
    return Handle(slot);
}

Sequence TweenDomain::NewSequence() {
    // Starts with no target and zero length; the length grows in SeqData as items are added.
    uint32_t slot = Allocate(Kind::Sequence, {}, 0);
    At(slot).seq = std::make_unique<SeqData>();
    Sequence s;
    s.serial_ = At(slot).serial;
    s.index_ = slot;
    s.domain_ = index_;
    return s;
}

// ---- sequences ----

// The live sequence at the slot while it may still take items; null (with a warning when it has
// started or sits in another sequence) otherwise.
Record* TweenDomain::SequenceToBuild(uint32_t seqSlot, uint64_t serial) {
    Record* s = Find(seqSlot, serial);
    if (!s || s->kind != Kind::Sequence) return nullptr;
    // Refusing a sequence that already has a parent also rules out cycles: once A sits in B,
    // nothing can be added to A, so B can never end up inside it. KillChildren relies on this to
    // recurse.
    if (s->started || s->parent != kNoSlot) {
        Log::Warning(
            "tween: a sequence can only be built before it starts and while it stands alone");
        return nullptr;
    }
    return s;
}

void TweenDomain::SeqInsert(uint32_t seqSlot, uint64_t serial, SeqMode mode, float at,
                            const TweenBase* child, std::function<void()> call) {
    Record* s = SequenceToBuild(seqSlot, serial);
    if (!s) return;
    SeqData& q = *s->seq;
    // Append starts at the current end, Join at the base time of the previous insertion, and
    // Insert at the given time, with bad or negative times taken as 0.
    float base = mode == SeqMode::Append ? q.length
                 : mode == SeqMode::Join ? q.lastInsert
                                         : Sanitize(at);
    SeqItem item;
    item.order = q.nextOrder++;
    if (child) {
        Record* c = Find(child->index_, child->serial_);
        // A sequence cannot contain itself. Every rejection happens before the child or the
        // sequence's timing is changed, so a refused tween can still be used alone.
        if (!c || c == s) {
            Log::Warning("tween: only a live tween can be put into a sequence");
            return;
        }
        if (c->parent != kNoSlot || c->started || c->rendered) {
            Log::Warning(
                "tween: a tween that has started or is in a sequence cannot be added to another");
            return;
        }
        // An endless child would give the sequence an infinite length and nothing after it could
        // be placed.
        if (c->loops < 0) {
            Log::Warning("tween: endless loops inside a sequence play once");
            c->loops = 1;
        }
        item.slot = child->index_;
        item.serial = child->serial_;
        // The child's delay is turned into an offset on the sequence's timeline and then cleared,
        // so it is not waited for twice. Appending a child with delay 0.5 and full length 1 to a
        // sequence of length 2 puts it at 2.5 and makes the sequence 3.5 long.
        item.at = base + c->delay;
        item.length = c->FullLength();
        c->delay = 0;
        c->delayDone = true;
        // From here the sequence owns the child's timing: Update and the bulk calls skip records
        // with a parent, and a pause set earlier on the child is dropped.
        c->parent = seqSlot;
        c->playing = true;
    } else {
        item.at = base;
        item.call = std::move(call);
    }
    // Stores the base without the child's delay, so a following Join lines up with where the delay
    // began: at 2, not 2.5, in the case above.
    q.lastInsert = base;
    q.length = std::max(q.length, item.at + item.length);
    // Items stay sorted by start time. upper_bound places a new item after those with an equal
    // time, so ties keep the order in which they were added.
    auto pos = std::upper_bound(q.items.begin(), q.items.end(), item.at,
                                [](float t, const SeqItem& i) { return t < i.at; });
    q.items.insert(pos, std::move(item));
}

void TweenDomain::SeqInterval(uint32_t seqSlot, uint64_t serial, float seconds, bool prepend) {
    Record* s = SequenceToBuild(seqSlot, serial);
    if (!s) return;
    SeqData& q = *s->seq;
    seconds = Sanitize(seconds);
    // Prepending shifts every item by the same amount, which keeps them sorted, and moves the Join
    // base with them.
    if (prepend) {
        for (SeqItem& i : q.items)
            i.at += seconds;
        q.lastInsert += seconds;
    } else {
        // A Join after an appended interval starts together with the gap, not after it: with
        // length 2 and an interval of 1, the base is 2 and the length becomes 3.
        q.lastInsert = q.length;
    }
    q.length += seconds;
}

// ---- control ----

Record* TweenDomain::Find(uint32_t slot, uint64_t serial) {
    if (serial == 0 || slot / kBlock >= blocks_.size()) return nullptr;
    Record& r = At(slot);
    return r.serial == serial && r.alive ? &r : nullptr;
}

// Checks the key target and the animated subject, skipping the second lookup when they are the
// same object. A record with neither counts as alive, so untargeted calls and sequences are not
// dropped.
bool TweenDomain::TargetAlive(const Record& r) const {
    if (r.hasTarget() && !Object::Resolve(r.target)) return false;
    if (r.subject.generation != 0 && !(r.subject == r.target) && !Object::Resolve(r.subject))
        return false;
    return true;
}

// The slot must come from a handle already checked with Find, as no serial is compared here.
// Children are refused because ending one alone would leave its sequence with a hole.
void TweenDomain::HandleKill(uint32_t slot, bool complete) {
    Record& r = At(slot);
    if (r.parent != kNoSlot) {
        Log::Warning("tween: a tween inside a sequence is controlled by its sequence");
        return;
    }
    if (complete)
        CompleteNow(slot);
    else
        KillNow(slot, true);
}

void TweenDomain::HandleComplete(uint32_t slot) {
    if (At(slot).parent != kNoSlot) {
        Log::Warning("tween: a tween inside a sequence is controlled by its sequence");
        return;
    }
    CompleteNow(slot);
}

// Marks children dead through all nested sequences without raising their kill callbacks. The
// serial check keeps an outdated item from killing a tween that now uses the same slot.
void TweenDomain::KillChildren(Record& seq) {
    if (!seq.seq) return;
    for (const SeqItem& i : seq.seq->items) {
        if (i.slot == kNoSlot) continue;
        Record& c = At(i.slot);
        if (c.serial != i.serial || !c.alive) continue;
        c.alive = false;
        KillChildren(c);
    }
}

void TweenDomain::KillNow(uint32_t slot, bool fireKill) {
    Record& r = At(slot);
    if (!r.alive) return;
    // Cleared before the callback runs, so a kill from inside onKill returns at once instead of
    // firing again. The slot itself stays in live_ until Collect.
    r.alive = false;
    r.playing = false;
    dirty_ = true;
    KillChildren(r);
    if (fireKill) Fire(slot, tween_detail::kOnKill, &Record::onKill);
}

// Jumps to the end, then raises onComplete and onKill in that order. Each step can run user code
// that kills the tween, so each is followed by a check before going on.
void TweenDomain::CompleteNow(uint32_t slot) {
    Record& r = At(slot);
    const uint64_t serial = r.serial;
    if (!r.alive) return;
    if (!TargetAlive(r)) return KillNow(slot, false);
    const float full = r.FullLength();
    // An endless tween has no end to jump to, so it is killed where it stands, with onKill but
    // without onComplete.
    if (std::isinf(full)) return KillNow(slot, true);
    r.delayDone = true;
    if (!StartIfNeeded(slot)) return;
    Goto(slot, full, true);
    // The serial is compared as well as the alive flag, so a callback cannot make this go on with
    // a different tween in the slot.
    if (!Alive(slot, serial)) return;
    r.complete = true;
    if (!Fire(slot, tween_detail::kOnComplete, &Record::onComplete)) return;
    KillNow(slot, true);
}

// Applies one action to each matching tween that is not inside a sequence and returns how many
// matched. A match counts even when completing it turns into a kill, as for an endless tween;
// those dropped for a lost target do not count.
template <class Pred>
int TweenDomain::ForTopLevel(Pred&& match, Action action) {
    int count = 0;
    // Tweens made by callbacks during this call are left alone.
    const size_t n = live_.size();
    for (size_t i = 0; i < n; ++i) {
        // Indexed rather than iterated, because a callback that creates a tween can make live_
        // reallocate.
        uint32_t slot = live_[i];
        Record& r = At(slot);
        // Also passes over tweens that a callback killed earlier in this same loop.
        if (!r.alive || r.parent != kNoSlot) continue;
        if (!TargetAlive(r)) {
            KillNow(slot, false);  // its target is gone: it dies silently, whatever was asked
            continue;
        }
        if (!match(r)) continue;
        ++count;
        switch (action) {
            case Action::Kill:
                KillNow(slot, true);
                break;
            case Action::Complete:
                CompleteNow(slot);
                break;
            case Action::Pause:
                r.playing = false;
                break;
            case Action::Play:
                r.playing = true;
                break;
        }
    }
    return count;
}

int TweenDomain::KillAll(bool complete) {
    return ForTopLevel([](const Record&) { return true; },
                       complete ? Action::Complete : Action::Kill);
}

int TweenDomain::Kill(TweenTarget target, bool complete) {
    // Without this, an empty target would match every tween that was created with no target.
    if (!target.valid()) return 0;
    return ForTopLevel([&](const Record& r) { return r.target == target.id; },
                       complete ? Action::Complete : Action::Kill);
}

int TweenDomain::KillById(const std::string& id, bool complete) {
    // idKind tells text ids (2) from numbers (1), so a tween with no id is not found by an empty
    // string or by 0.
    return ForTopLevel([&](const Record& r) { return r.idKind == 2 && r.idText == id; },
                       complete ? Action::Complete : Action::Kill);
}

int TweenDomain::KillById(int id, bool complete) {
    return ForTopLevel([&](const Record& r) { return r.idKind == 1 && r.idNumber == id; },
                       complete ? Action::Complete : Action::Kill);
}

int TweenDomain::CompleteAll() {
    return ForTopLevel([](const Record&) { return true; }, Action::Complete);
}

int TweenDomain::Complete(TweenTarget target) {
    if (!target.valid()) return 0;
    return ForTopLevel([&](const Record& r) { return r.target == target.id; }, Action::Complete);
}

int TweenDomain::PauseAll() {
    // Matching only running tweens makes the result the number that actually changed state;
    // PlayAll does the reverse.
    return ForTopLevel([](const Record& r) { return r.playing; }, Action::Pause);
}

int TweenDomain::PlayAll() {
    return ForTopLevel([](const Record& r) { return !r.playing; }, Action::Play);
}

int TweenDomain::Pause(TweenTarget target) {
    if (!target.valid()) return 0;
    return ForTopLevel([&](const Record& r) { return r.playing && r.target == target.id; },
                       Action::Pause);
}

int TweenDomain::Play(TweenTarget target) {
    if (!target.valid()) return 0;
    return ForTopLevel([&](const Record& r) { return !r.playing && r.target == target.id; },
                       Action::Play);
}

// Paused tweens count as tweening. This is a const query, so tweens whose target is gone are
// passed over here and not killed.
bool TweenDomain::IsTweening(TweenTarget target) const {
    if (!target.valid()) return false;
    for (uint32_t slot : live_) {
        const Record& r = At(slot);
        if (r.alive && r.parent == kNoSlot && r.target == target.id && TargetAlive(r)) return true;
    }
    return false;
}

bool TweenDomain::IsTweeningId(const std::string& id) const {
    for (uint32_t slot : live_) {
        const Record& r = At(slot);
        if (r.alive && r.parent == kNoSlot && r.idKind == 2 && r.idText == id && TargetAlive(r))
            return true;
    }
    return false;
}

bool TweenDomain::IsTweeningId(int id) const {
    for (uint32_t slot : live_) {
        const Record& r = At(slot);
        if (r.alive && r.parent == kNoSlot && r.idKind == 1 && r.idNumber == id && TargetAlive(r))
            return true;
    }
    return false;
}

int TweenDomain::ActiveCount() const {
    int n = 0;
    for (uint32_t slot : live_) {
        const Record& r = At(slot);
        if (r.alive && r.parent == kNoSlot && TargetAlive(r)) ++n;
    }
    return n;
}

int TweenDomain::PlayingCount() const {
    int n = 0;
    for (uint32_t slot : live_) {
        const Record& r = At(slot);
        if (r.alive && r.playing && r.parent == kNoSlot && TargetAlive(r)) ++n;
    }
    return n;
}

Tween TweenDomain::FindByShortId(int id, TweenTarget target) const {
    for (uint32_t slot : live_) {
        const Record& r = At(slot);
        // Serials that differ by a multiple of 2^31 share a short id: 5 and 0x80000005 both give
        // 5. The scan runs in creation order, so the oldest match wins. A negative id never
        // matches.
        if (r.alive && r.parent == kNoSlot && int(r.serial & 0x7FFFFFFF) == id &&
            (!target.valid() || r.target == target.id))
            return Handle(slot);
    }
    return {};
}

// ---- frame ----

void TweenDomain::Update(float dt, float unscaledDt) {
    const uint64_t pass = pass_->pass;
    // Tweens made from callbacks during this update are appended and wait for the next one.
    const size_t n = live_.size();
    for (int phase = 0; phase < 2; ++phase) {
        const bool unscaled = phase == 1;
        const float step = unscaled ? unscaledDt : dt;
        for (size_t i = 0; i < n; ++i) {
            uint32_t slot = live_[i];
            Record& r = At(slot);
            // updatedPass matters when a callback switches a tween from scaled to unscaled time in
            // the first phase: without it, the second phase would advance the same tween again.
            if (!r.alive || !r.playing || r.unscaled != unscaled || r.parent != kNoSlot ||
                r.createdPass == pass || r.updatedPass == pass)
                continue;
            r.updatedPass = pass;
            Advance(slot, step);
        }
    }
}

// Compacts live_ in place and keeps its creation order. It must not run from a callback inside
// Update or ForTopLevel, which hold a count of live_ taken at their start, and it would free slots
// that callers still refer to.
void TweenDomain::Collect() {
    if (!dirty_) return;
    dirty_ = false;
    scratch_.clear();
    size_t w = 0;
    for (uint32_t slot : live_) {
        if (At(slot).alive)
            live_[w++] = slot;
        else
            scratch_.push_back(slot);
    }
    live_.resize(w);
    for (uint32_t slot : scratch_) {
        At(slot).Reset();
        free_.push_back(slot);
    }
}

void TweenDomain::Clear() {
    for (uint32_t slot : live_)
        At(slot).alive = false;
    // The flags above are cleared directly rather than through KillNow, so Collect has to be told
    // there is work. Children are in live_ too and go the same way; the blocks stay allocated for
    // reuse.
    dirty_ = true;
    Collect();
}

}  // namespace engine
