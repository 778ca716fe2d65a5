/*
 * Implements tween handles as thin views onto records owned by a TweenDomain. Each call resolves
 * the handle anew, from domain number to domain and from slot and serial to record, and quietly
 * does nothing or returns zero or false when that fails. Simple settings are written straight into
 * the record, while killing, completing and building sequences are passed to the domain. Settings
 * that shape the timeline are accepted only until the tween starts or joins a sequence.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/tween/tween_service.h"

namespace engine {

using tween_detail::kNoSlot;
using tween_detail::Record;

// Returns null for an empty handle, whose serial is 0, and also when no tween service exists, so
// handles may be used then without harm.
TweenDomain* TweenBase::domain() const {
    if (serial_ == 0) return nullptr;
    TweenService* s = TweenService::Current();
    return s ? &s->domain(domain_) : nullptr;
}

namespace {
// Looks up by slot and serial together, so an old handle does not match a newer tween that has
// taken over its slot. Callers fetch the pointer afresh each time and do not store it.
Record* Rec(TweenDomain* d, uint32_t index, uint64_t serial) {
    return d ? d->Find(index, serial) : nullptr;
}

// Settings that shape the timeline only apply before the tween starts.
bool Editable(Record* r, const char* what) {
    // A handle whose tween is gone is normal and fails silently; only a live tween that is past
    // editing gets the warning.
    if (!r) return false;
    if (r->started || r->parent != kNoSlot) {
        Log::Warningf("tween: ", what, " ignored on a tween that has started or is in a sequence");
        return false;
    }
    return true;
}
}  // namespace

bool TweenBase::IsActive() const {
    TweenDomain* d = domain();
    Record* r = Rec(d, index_, serial_);
    // A record can still be found after its target was destroyed, so the target is checked as
    // well.
    return r && d->TargetAlive(*r);
}

bool TweenBase::IsPlaying() const {
    TweenDomain* d = domain();
    Record* r = Rec(d, index_, serial_);
    return r && r->playing && d->TargetAlive(*r);
}

float TweenBase::Elapsed(bool includeLoops) const {
    Record* r = Rec(domain(), index_, serial_);
    if (!r) return 0;
    if (includeLoops) return r->position;
    // A sequence takes its length from its timeline, other tweens from their own duration.
    float one = r->kind == tween_detail::Kind::Sequence ? r->seq->length : r->duration;
    if (one <= 0) return 0;
    // With loops of 2 seconds, position 5 and 2 completed loops this gives 5 - 2 * 2 = 1. The
    // clamp keeps rounding from pushing the result outside the loop.
    float local = r->position - float(r->completedLoops) * one;
    return std::clamp(local, 0.0f, one);
}

float TweenBase::Duration(bool includeLoops) const {
    Record* r = Rec(domain(), index_, serial_);
    if (!r) return 0;
    if (includeLoops) return r->FullLength();
    return r->kind == tween_detail::Kind::Sequence ? r->seq->length : r->duration;
}

int TweenBase::CompletedLoops() const {
    Record* r = Rec(domain(), index_, serial_);
    return r ? r->completedLoops : 0;
}

float TweenBase::Delay() const {
    Record* r = Rec(domain(), index_, serial_);
    return r ? r->delay : 0;
}

void TweenBase::Kill(bool complete) const {
    TweenDomain* d = domain();
    // HandleKill gets the slot without the serial, so this check is what keeps a stale handle from
    // killing another tween in the same slot.
    if (Rec(d, index_, serial_)) d->HandleKill(index_, complete);
}

void TweenBase::Complete() const {
    TweenDomain* d = domain();
    if (Rec(d, index_, serial_)) d->HandleComplete(index_);
}

void TweenBase::Pause() const {
    // Tweens inside a sequence are skipped, as their playback belongs to the parent. No warning is
    // logged, unlike for the timeline settings.
    if (Record* r = Rec(domain(), index_, serial_); r && r->parent == kNoSlot) r->playing = false;
}

void TweenBase::Play() const {
    if (Record* r = Rec(domain(), index_, serial_); r && r->parent == kNoSlot) r->playing = true;
}

void TweenBase::SetEaseImpl(Ease e, float a, float p) const {
    TweenDomain* d = domain();
    if (Record* r = Rec(d, index_, serial_)) {
        // Unset is resolved now, so the record holds the default the domain has at the time of
        // this call.
        r->ease = e == Ease::Unset ? d->defaultEase() : e;
        r->easeA = a;
        r->easeB = p;
        // Without the reset, a curve from an earlier call would linger beside the new ease.
        r->curve.reset();
    }
}

void TweenBase::SetCurveImpl(const AnimationCurve& c) const {
    if (Record* r = Rec(domain(), index_, serial_))
        r->curve = std::make_shared<const AnimationCurve>(c);
}

void TweenBase::SetDelayImpl(float seconds) const {
    Record* r = Rec(domain(), index_, serial_);
    if (!Editable(r, "SetDelay")) return;
    // Negative, NaN and infinite delays all become 0: -2 gives 0 and 0.5 stays 0.5.
    r->delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f;
    // Marks the delay as still to be waited for.
    r->delayDone = false;
}

void TweenBase::SetLoopsImpl(int loops, LoopType type) const {
    Record* r = Rec(domain(), index_, serial_);
    if (!Editable(r, "SetLoops")) return;
    // Keeps the count at -1 or at least 1: -5 becomes -1 and 0 becomes 1.
    r->loops = loops < 0 ? -1 : std::max(1, loops);
    r->loopType = type;
}

void TweenBase::SetUpdateImpl(bool unscaled) const {
    if (Record* r = Rec(domain(), index_, serial_)) r->unscaled = unscaled;
}

void TweenBase::SetRelativeImpl(bool on) const {
    Record* r = Rec(domain(), index_, serial_);
    if (Editable(r, "SetRelative")) r->relative = on;
}

void TweenBase::SetIdImpl(std::string id) const {
    if (Record* r = Rec(domain(), index_, serial_)) {
        r->idText = std::move(id);
        // Tells which id field is current, 2 for text and 1 for a number. The other field is not
        // cleared, so it must not be read without checking this.
        r->idKind = 2;
    }
}

void TweenBase::SetIdImpl(int id) const {
    if (Record* r = Rec(domain(), index_, serial_)) {
        r->idNumber = id;
        r->idKind = 1;
    }
}

// Stores just the object's id, so the tween does not keep its target alive. An empty target
// removes the key.
void TweenBase::SetTargetImpl(TweenTarget t) const {
    if (Record* r = Rec(domain(), index_, serial_)) r->target = t.id;
}

// Generates the callback setters. Each callback has a bit in r->callbacks that must be set exactly
// when its function is non-empty, so both change together here; passing an empty function clears
// both.
#define ENGINE_TWEEN_CALLBACK(Name, member, bit, Fn)         \
    void TweenBase::Name(Fn f) const {                       \
        if (Record* r = Rec(domain(), index_, serial_)) {    \
            if (f)                                           \
                r->callbacks |= tween_detail::bit;           \
            else                                             \
                r->callbacks &= uint8_t(~tween_detail::bit); \
            r->member = std::move(f);                        \
        }                                                    \
    }
ENGINE_TWEEN_CALLBACK(OnStartImpl, onStart, kOnStart, std::function<void()>)
ENGINE_TWEEN_CALLBACK(OnUpdateImpl, onUpdate, kOnUpdate, std::function<void()>)
ENGINE_TWEEN_CALLBACK(OnStepCompleteImpl, onStepComplete, kOnStepComplete, std::function<void()>)
ENGINE_TWEEN_CALLBACK(OnCompleteImpl, onComplete, kOnComplete, std::function<void()>)
ENGINE_TWEEN_CALLBACK(OnKillImpl, onKill, kOnKill, std::function<void()>)
ENGINE_TWEEN_CALLBACK(OnWaypointChangeImpl, onWaypoint, kOnWaypoint, std::function<void(int)>)
#undef ENGINE_TWEEN_CALLBACK

// ---- sequences ----

Sequence& Sequence::Append(const TweenBase& t) {
    // The serial goes along with the slot, so the domain can check the handle itself and no Rec
    // call is needed here.
    if (TweenDomain* d = domain())
        d->SeqInsert(index_, serial_, TweenDomain::SeqMode::Append, 0, &t, {});
    return *this;
}

Sequence& Sequence::Join(const TweenBase& t) {
    if (TweenDomain* d = domain())
        d->SeqInsert(index_, serial_, TweenDomain::SeqMode::Join, 0, &t, {});
    return *this;
}

Sequence& Sequence::Insert(float at, const TweenBase& t) {
    if (TweenDomain* d = domain())
        d->SeqInsert(index_, serial_, TweenDomain::SeqMode::Insert, at, &t, {});
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // The last argument chooses the end: false appends the interval, true puts it in front.
    if (TweenDomain* d = domain()) d->SeqInterval(index_, serial_, seconds, false);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (TweenDomain* d = domain()) d->SeqInterval(index_, serial_, seconds, true);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> f) {
    // A null tween pointer with a function marks a callback item; the tween overloads pass a
    // pointer and an empty function instead.
    if (TweenDomain* d = domain())
        d->SeqInsert(index_, serial_, TweenDomain::SeqMode::Append, 0, nullptr, std::move(f));
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> f) {
    if (TweenDomain* d = domain())
        d->SeqInsert(index_, serial_, TweenDomain::SeqMode::Insert, at, nullptr, std::move(f));
    return *this;
}

}  // namespace engine
