// Playback of one tween: start values, loops, easing, writing the value, and sequence timelines.
#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/tween/tween_domain.h"

namespace engine {

using tween_detail::Kind;
using tween_detail::kNoSlot;
using tween_detail::Prop;
using tween_detail::Record;
using tween_detail::SeqData;
using tween_detail::SeqItem;
using tween_detail::Value;

namespace {

// Frame steps summed in floats fall a hair short of round durations (15 x 0.02 < 0.3); a tween
// that close to its end completes in that frame rather than the next.
constexpr float kTimeSlack = 1e-5f;

// Loop boundaries handled one by one in a single update; beyond this, earlier ones are skipped.
constexpr int kMaxLoopSteps = 1000;

// The float arrays hold a quaternion as x, y, z, w; FromQuat writes the same order.
Quat ToQuat(const float* v) {
    return {v[0], v[1], v[2], v[3]};
}
void FromQuat(Quat q, float* v) {
    v[0] = q.x, v[1] = q.y, v[2] = q.z, v[3] = q.w;
}
Vec3 ToVec3(const float* v) {
    return {v[0], v[1], v[2]};
}
void FromVec3(Vec3 p, float* v) {
    v[0] = p.x, v[1] = p.y, v[2] = p.z;
}

// Slerp that keeps going past 0..1, so overshooting eases overshoot rotations too.
Quat SlerpUnclamped(Quat a, Quat b, float t) {
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation, so a negative dot means b lies the long way round; negating
    // it takes the short way.
    if (dot < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    float wa, wb;
    // Nearly equal quaternions make sin(theta) almost 0, too small to divide by, so plain linear
    // weights are used and the final normalising restores unit length.
    if (dot > 0.9995f) {
        wa = 1 - t;
        wb = t;
    } else {
        float theta = std::acos(std::min(dot, 1.0f));
        float s = std::sin(theta);
        // With t = 1.2 this weight is sin(-0.2 * theta) / s, a negative share of a, which carries
        // the result past b.
        wa = std::sin((1 - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    Quat q{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
    return q.Normalized();
}

// The rotation from a to b, applied `times` times.
Quat RepeatDelta(Quat a, Quat b, float times) {
    // Taken as b times the inverse of a, the delta belongs on the left of a rotation, which is how
    // Apply multiplies it in.
    Quat d = (b * a.Inverse()).Normalized();
    // Keeps the turn at 180 degrees or less, so the repeats go the same short way round as
    // SlerpUnclamped.
    if (d.w < 0) d = {-d.x, -d.y, -d.z, -d.w};
    float w = std::clamp(d.w, -1.0f, 1.0f);
    float s = std::sqrt(std::max(0.0f, 1 - w * w));
    // s is the sine of half the angle and divides the axis below; with almost no turn there is no
    // axis to recover.
    if (s < 1e-6f) return Quat::Identity();
    float angle = 2 * std::acos(w) * kRad2Deg;
    return Quat::AngleAxis(angle * times, Vec3{d.x / s, d.y / s, d.z / s});
}

Vec3 ReadVec3(Transform* t, Prop p) {
    switch (p) {
        case Prop::Position:
            return t->position();
        case Prop::LocalPosition:
            return t->localPosition();
        case Prop::Scale:
            return t->localScale();
        case Prop::Rotation:
            return t->eulerAngles();
        case Prop::LocalRotation:
            return t->localEulerAngles();
        default:
            return {};
    }
}

// Has to pair each property with the same space as ReadVec3: Apply reads the unwritten axes
// through one and writes them back through the other.
void WriteVec3(Transform* t, Prop p, Vec3 v) {
    switch (p) {
        case Prop::Position:
            t->SetPosition(v);
            break;
        case Prop::LocalPosition:
            t->SetLocalPosition(v);
            break;
        case Prop::Scale:
            t->SetLocalScale(v);
            break;
        case Prop::Rotation:
            t->SetEulerAngles(v);
            break;
        case Prop::LocalRotation:
            t->SetLocalEulerAngles(v);
            break;
        default:
            break;
    }
}

// Point at a fraction of the path's length; *reached = last waypoint at or behind it.
Vec3 PathPoint(const tween_detail::PathData& p, float e, int* reached) {
    const auto& pts = p.points;
    const auto& len = p.lengths;
    const float total = len.back();
    const float dist = std::clamp(e, 0.0f, 1.0f) * total;
    // Lengths start at 0 and dist is never negative, so j is at least 1. Lengths {0, 3, 7} with e
    // = 0.5 give dist 3.5, j = 2, waypoint 0 reached and f = 0.5 / 4 = 0.125.
    auto it = std::upper_bound(len.begin(), len.end(), dist);
    auto j = size_t(it - len.begin());  // first point beyond dist
    *reached = int(j) - 2;              // point j-1 is waypoint j-2
    // At full length no point lies beyond dist, and the last waypoint counts as reached.
    if (j >= pts.size()) return pts.back();
    float seg = len[j] - len[j - 1];
    float f = seg > 0 ? (dist - len[j - 1]) / seg : 1.0f;
    return Vec3::Lerp(pts[j - 1], pts[j], f);
}

}  // namespace

// A custom curve wins over the ease. The result may leave 0..1, and callers that can't take that
// clamp it themselves.
float TweenDomain::Eval(const Record& r, float t) const {
    if (r.curve) return r.curve->EvaluateNormalized(t);
    return EvaluateEase(r.ease, t, r.easeA, r.easeB);
}

// Reads the current value into `from` and turns `arg` into the end value in `to`. Callers run it
// once, guarded by `started`, as late as possible so the start value is the one in force when play
// begins.
void TweenDomain::Startup(Record& r) {
    if (r.kind != Kind::Tweener) return;
    const int n = tween_detail::Components(r.value);
    Transform* t =
        r.prop == Prop::Custom ? nullptr : static_cast<Transform*>(Object::Resolve(r.subject));
    if (r.prop != Prop::Custom && !t) return;  // the next update kills it silently
    switch (r.value) {
        case Value::Quat: {
            Quat q = r.prop == Prop::Rotation ? t->rotation() : t->localRotation();
            FromQuat(q, r.from);
            Vec3 end = ToVec3(r.arg);
            // Relative rotations add Euler angles first and convert afterwards, so the end is a
            // sum of angles, not a product of quaternions.
            if (r.relative) end = q.EulerAngles() + end;
            FromQuat(Quat::Euler(end), r.to);
            return;
        }
        case Value::Path: {
            Vec3 start = ReadVec3(t, r.prop);
            FromVec3(start, r.from);
            auto& p = *r.path;
            p.points.clear();
            p.points.push_back(start);
            // Relative waypoints are offsets from the start point, not from the waypoint before
            // them.
            for (Vec3 w : p.waypoints)
                p.points.push_back(r.relative ? start + w : w);
            p.lengths.assign(1, 0.0f);
            // Running totals: segments of 3 and 4 give lengths {0, 3, 7}, the ascending order
            // PathPoint searches.
            for (size_t i = 1; i < p.points.size(); ++i)
                p.lengths.push_back(p.lengths.back() +
                                    Vec3::Distance(p.points[i - 1], p.points[i]));
            FromVec3(p.points.back(), r.to);
            p.lastWaypoint = -1;
            return;
        }
        default:
            break;
    }
    if (r.prop == Prop::Custom) {
        // Without a getter the end argument doubles as the start value, so `from` is never left
        // unset.
        if (!r.fixedStart) {
            if (r.accessor && r.accessor->CanGet())
                r.accessor->Get(r.from);
            else
                std::copy(r.arg, r.arg + 4, r.from);
        }
    } else {
        FromVec3(ReadVec3(t, r.prop), r.from);
    }
    for (int k = 0; k < n; ++k) {
        bool on = (r.axes >> k) & 1;
        // An axis that is switched off ends where it starts, so interpolation leaves it constant.
        r.to[k] = !on ? r.from[k] : r.relative ? r.from[k] + r.arg[k] : r.arg[k];
        // From 350 to 10 the delta is +20, so the end becomes 370 and the axis turns 20 degrees
        // forward instead of 340 back.
        if (r.value == Value::EulerClosest && on)
            r.to[k] = r.from[k] + Mathf::DeltaAngle(r.from[k], r.to[k]);
    }
}

// Returns false when the tween must not be played any further. The serial tells this tween from a
// later one reusing the slot.
bool TweenDomain::StartIfNeeded(uint32_t slot) {
    Record& r = At(slot);
    if (r.started) return true;
    const uint64_t serial = r.serial;
    Startup(r);
    // Set before OnStart is raised, so a callback that plays this tween again can't take the start
    // values twice.
    r.started = true;
    if (!Fire(slot, tween_detail::kOnStart, &Record::onStart)) return false;
    // OnStart may have destroyed the target, so it is checked again before anything is written.
    if (!TargetAlive(r)) {
        KillNow(slot, false);
        return false;
    }
    return Alive(slot, serial);
}

// One frame of a tween's own time: delay, start, render, then completion. Callbacks can run at
// several of these steps, so life is tested again after them.
void TweenDomain::Advance(uint32_t slot, float dt) {
    Record& r = At(slot);
    const uint64_t serial = r.serial;
    if (!TargetAlive(r)) return KillNow(slot, false);
    if (!r.delayDone) {
        r.delayElapsed += dt;
        if (r.delayElapsed < r.delay - kTimeSlack) return;
        // Time beyond the delay counts as play: a delay of 0.5 reached at 0.53 leaves 0.03. The
        // max covers a delay accepted slightly early through the slack.
        dt = std::max(0.0f, r.delayElapsed - r.delay);
        r.delayDone = true;
    }
    if (!StartIfNeeded(slot)) return;
    const float full = r.FullLength();
    float to = r.position + dt;
    // An endless tween has an infinite length, so this stays false; a zero-length one is done on
    // its first update.
    const bool done = to >= full - kTimeSlack;
    if (done) to = full;
    Goto(slot, to, true);
    if (!Alive(slot, serial) || !done) return;
    // Marked before OnComplete so the callback already finds the tween complete; the kill comes
    // last.
    r.complete = true;
    if (!Fire(slot, tween_detail::kOnComplete, &Record::onComplete)) return;
    KillNow(slot, true);
}

// Delayed calls take the tweener way too; Apply returns at once for their Value::None, leaving
// just the timing and callbacks.
void TweenDomain::Goto(uint32_t slot, float position, bool fire) {
    if (At(slot).kind == Kind::Sequence)
        GotoSequence(slot, position, fire);
    else
        GotoTweener(slot, position, fire);
}

// Writes the value for eased progress e in the given loop. It can kill the tween or raise
// OnWaypoint, so callers test Alive before going on.
void TweenDomain::Apply(uint32_t slot, float e, int loop, bool fireWaypoints) {
    Record& r = At(slot);
    if (r.value == Value::None) return;
    // The target may have gone during a callback of this update.
    Object* subject = nullptr;
    if (r.subject.generation != 0) {
        subject = Object::Resolve(r.subject);
        if (!subject) return KillNow(slot, false);
    }
    if (r.hasTarget() && !(r.target == r.subject) && !Object::Resolve(r.target))
        return KillNow(slot, false);
    Transform* t = r.prop == Prop::Custom ? nullptr : static_cast<Transform*>(subject);
    // Incremental loops start where the last one ended, so the loop index is added as whole extra
    // trips from start to end.
    const float inc = r.loopType == LoopType::Incremental ? float(loop) : 0.0f;
    float v[4] = {};
    switch (r.value) {
        case Value::Quat: {
            Quat a = ToQuat(r.from), b = ToQuat(r.to);
            Quat q = SlerpUnclamped(a, b, e);
            if (inc != 0) q = RepeatDelta(a, b, inc) * q;
            if (r.prop == Prop::Rotation)
                t->SetRotation(q);
            else
                t->SetLocalRotation(q);
            return;
        }
        case Value::Path: {
            auto& p = *r.path;
            int reached = -1;
            Vec3 pos = PathPoint(p, e, &reached);
            // Shifts the path by its start-to-end vector per finished loop, so the loops join up.
            if (inc != 0) pos += (p.points.back() - p.points.front()) * inc;
            WriteVec3(t, r.prop, pos);
            if (!fireWaypoints) {
                // A silent render may lower the mark, so that waypoints report again after a
                // rewind, but never raises it, so waypoints passed silently are still reported
                // later.
                p.lastWaypoint = std::min(p.lastWaypoint, e <= 0 ? -1 : reached);
                return;
            }
            const uint64_t serial = r.serial;
            while (p.lastWaypoint < reached && Alive(slot, serial)) {
                // Each waypoint passed in a long step is reported in order: going from -1 to 2
                // raises 0, 1 and 2.
                ++p.lastWaypoint;
                Fire(slot, tween_detail::kOnWaypoint, &Record::onWaypoint, p.lastWaypoint);
            }
            return;
        }
        case Value::Jump: {
            Vec3 a = ToVec3(r.from), b = ToVec3(r.to);
            // The ground line follows e even past 0..1, while the hops below use a clamped e.
            Vec3 pos = a + (b - a) * (e + inc);
            float jt = std::clamp(e, 0.0f, 1.0f) * float(r.jumps);
            // The fraction within the current hop; at the end it is forced to 0 so the jump lands.
            // With 2 jumps, e = 0.25 gives jt = 0.5, f = 0.5 and the full jumpPower, the top of
            // the first hop.
            float f = jt >= float(r.jumps) ? 0.0f : jt - std::floor(jt);
            pos.y += r.jumpPower * 4 * f * (1 - f);
            WriteVec3(t, r.prop, pos);
            return;
        }
        default:
            break;
    }
    const int n = tween_detail::Components(r.value);
    // From 0 to 10 in loop 2 with e = 0.5 gives 10 * 2.5 = 25 when incremental, 5 otherwise.
    for (int k = 0; k < n; ++k)
        v[k] = r.from[k] + (r.to[k] - r.from[k]) * (e + inc);
    if (r.prop == Prop::Custom) {
        if (r.accessor) r.accessor->Set(v);
        return;
    }
    Vec3 out = ToVec3(v);
    if ((r.axes & kAxisXYZ) != kAxisXYZ) {
        // One-axis tweens leave the other components to whoever else moves them.
        Vec3 cur = ReadVec3(t, r.prop);
        if (!(r.axes & kAxisX)) out.x = cur.x;
        if (!(r.axes & kAxisY)) out.y = cur.y;
        if (!(r.axes & kAxisZ)) out.z = cur.z;
    }
    WriteVec3(t, r.prop, out);
}

// Renders the tween at p seconds over all loops. With d = 2 and 3 loops, p = 5 finishes loops 0
// and 1, then renders loop 2 at t = 0.5. At p = 6 the last loop is left to FinishRender, so its
// step is raised after OnUpdate.
void TweenDomain::GotoTweener(uint32_t slot, float p, bool fire) {
    Record& r = At(slot);
    const uint64_t serial = r.serial;
    const bool yoyo = r.loopType == LoopType::Yoyo;
    const float d = r.duration;
    if (d <= 0) {
        // Zero length: straight to the final state.
        const int last = r.loops > 0 ? r.loops - 1 : 0;
        // An even number of yoyo loops ends back at the start: 2 loops make the last index 1,
        // which runs in reverse.
        const bool rev = yoyo && last % 2 == 1;
        Apply(slot, Eval(r, rev ? 0.0f : 1.0f), last, fire && !rev);
        if (Alive(slot, serial)) FinishZeroLength(slot, fire);
        return;
    }
    const float full = r.FullLength();
    p = std::clamp(p, 0.0f, full);
    const bool forward = !r.rendered || p >= r.position;
    const bool atEnd = p >= full;
    const int loopsAt = atEnd ? r.loops : int(std::floor(p / d));
    if (loopsAt < r.completedLoops) {
        r.completedLoops = loopsAt;  // played backwards (inside a sequence): no callbacks
        if (r.path) r.path->lastWaypoint = -1;
    }
    const int target = loopsAt - (atEnd ? 1 : 0);
    // With 1500 boundaries to cross, the first 500 are counted as done without values or
    // callbacks.
    if (target - r.completedLoops > kMaxLoopSteps) r.completedLoops = target - kMaxLoopSteps;
    // Loops finished on the way: each ends on its end value and raises OnStepComplete.
    while (r.completedLoops < target) {
        const int loop = r.completedLoops;
        const bool rev = yoyo && loop % 2 == 1;
        // Waypoints are reported just on forward play of a forward loop; a yoyo's way back stays
        // silent.
        Apply(slot, Eval(r, rev ? 0.0f : 1.0f), loop, fire && forward && !rev);
        if (!Alive(slot, serial)) return;
        // Counted before OnStepComplete so the callback sees this loop included.
        ++r.completedLoops;
        if (r.path) r.path->lastWaypoint = -1;
        if (fire && !Fire(slot, tween_detail::kOnStepComplete, &Record::onStepComplete)) return;
    }
    const int loop = atEnd ? r.loops - 1 : loopsAt;
    // Subtracting loop * d in floats can land slightly outside the loop, hence the clamp.
    const float local = atEnd ? d : std::clamp(p - float(loop) * d, 0.0f, d);
    const bool rev = yoyo && loop % 2 == 1;
    float t = local / d;
    // Reversing time before easing makes the way back retrace the same curve.
    if (rev) t = 1 - t;
    Apply(slot, Eval(r, t), loop, fire && forward && !rev);
    if (Alive(slot, serial)) FinishRender(slot, p, atEnd, fire);
}

// Same loop counting as GotoTweener, but each step moves the timeline cursor instead of writing a
// value. Just Yoyo is told apart here, so Incremental sequences loop like Restart.
void TweenDomain::GotoSequence(uint32_t slot, float p, bool fire) {
    Record& r = At(slot);
    const uint64_t serial = r.serial;
    SeqData& q = *r.seq;
    const bool yoyo = r.loopType == LoopType::Yoyo;
    const float d = q.length;
    if (d <= 0) {
        RenderSequence(slot, q.cursor, 0, fire);
        if (Alive(slot, serial)) FinishZeroLength(slot, fire);
        return;
    }
    const float full = r.FullLength();
    p = std::clamp(p, 0.0f, full);
    const bool atEnd = p >= full;
    const int loopsAt = atEnd ? r.loops : int(std::floor(p / d));
    if (loopsAt < r.completedLoops) r.completedLoops = loopsAt;
    const int target = loopsAt - (atEnd ? 1 : 0);
    if (target - r.completedLoops > kMaxLoopSteps) r.completedLoops = target - kMaxLoopSteps;
    while (r.completedLoops < target) {
        const int loop = r.completedLoops;
        RenderSequence(slot, q.cursor, yoyo && loop % 2 == 1 ? 0.0f : d, fire);
        if (!Alive(slot, serial)) return;
        ++r.completedLoops;
        if (fire && !Fire(slot, tween_detail::kOnStepComplete, &Record::onStepComplete)) return;
        // The next loop starts from its own start: rewind without callbacks.
        const float next = yoyo && (loop + 1) % 2 == 1 ? d : 0.0f;
        // A yoyo's next loop begins where the cursor already stands, so it needs no rewind and a
        // callback at the turning point fires once.
        if (q.cursor != next) {
            RenderSequence(slot, q.cursor, next, false);
            if (!Alive(slot, serial)) return;
            // After a rewind to 0, callbacks placed exactly at 0 have to fire again in the new
            // loop.
            q.inclusive = true;
        }
    }
    const int loop = atEnd ? r.loops - 1 : loopsAt;
    const float local = atEnd ? d : std::clamp(p - float(loop) * d, 0.0f, d);
    float t = local / d;
    if (yoyo && loop % 2 == 1) t = 1 - t;
    // The ease bends the whole timeline, so the cursor can run backwards within a loop; the clamp
    // keeps an overshoot inside 0..d.
    RenderSequence(slot, q.cursor, std::clamp(Eval(r, t), 0.0f, 1.0f) * d, fire);
    if (Alive(slot, serial)) FinishRender(slot, p, atEnd, fire);
}

// A zero-length tween or sequence has been rendered at its end: it counts every loop as done.
void TweenDomain::FinishZeroLength(uint32_t slot, bool fire) {
    Record& r = At(slot);
    const int before = r.completedLoops;
    r.position = 0;
    r.rendered = true;
    // Endless loops of no length would never finish, so they count as one.
    r.completedLoops = r.loops > 0 ? r.loops : 1;
    if (fire && !Fire(slot, tween_detail::kOnUpdate, &Record::onUpdate)) return;
    // Raised once for all loops together, and not again if the loops were already counted.
    if (fire && before < r.completedLoops)
        Fire(slot, tween_detail::kOnStepComplete, &Record::onStepComplete);
}

// Position `p` has been rendered: note it, raise OnUpdate and, at the end, the last loop's step.
void TweenDomain::FinishRender(uint32_t slot, float p, bool atEnd, bool fire) {
    Record& r = At(slot);
    r.position = p;
    r.rendered = true;
    if (fire && !Fire(slot, tween_detail::kOnUpdate, &Record::onUpdate)) return;
    // The loops before the last were counted by the Goto functions; this one closes the last, and
    // a repeat render at the end raises nothing.
    if (atEnd && r.completedLoops < r.loops) {
        r.completedLoops = r.loops;
        if (fire) Fire(slot, tween_detail::kOnStepComplete, &Record::onStepComplete);
    }
}

// Moves a sequence's timeline from `from` to `to`: items in time order going forwards, in reverse
// order going backwards. A callback fires when the timeline passes its time.
void TweenDomain::RenderSequence(uint32_t slot, float from, float to, bool fire) {
    Record& r = At(slot);
    const uint64_t serial = r.serial;
    SeqData& q = *r.seq;
    const uint32_t epoch = ++q.epoch;
    // A callback that completes or kills the sequence renders it itself; this pass then stops.
    auto interrupted = [&] { return !Alive(slot, serial) || q.epoch != epoch; };
    const std::vector<SeqItem>& items = q.items;  // fixed once the sequence has started
    if (to >= from) {
        // Applies to one forward pass. Normally `from` is excluded: 0 to 0.5 fires a callback at
        // 0.5, and 0.5 to 1 must not fire it again.
        const bool inclusive = q.inclusive;
        q.inclusive = false;
        for (const SeqItem& it : items) {
            // Relies on the items being sorted by start time.
            if (it.at > to) break;
            if (it.slot == kNoSlot) {
                if (!(it.at > from || (inclusive && it.at == from))) continue;
                // The cursor is moved first so a render started inside the callback continues from
                // this time.
                q.cursor = it.at;
                if (fire && it.call) it.call();
            } else {
                // Children that ended before `from` already hold their end value.
                if (it.at + it.length < from) continue;
                ChildGoto(it, to - it.at, fire);
            }
            if (interrupted()) return;
        }
    } else {
        for (size_t i = items.size(); i-- > 0;) {
            const SeqItem& it = items[i];
            if (it.at > from) continue;
            if (it.slot == kNoSlot) {
                // Backwards the range includes `to` but not `from`, the mirror of the forward
                // rule.
                if (it.at < to || it.at >= from) continue;
                q.cursor = it.at;
                if (fire && it.call) it.call();
            } else {
                // Still past its end at `to`, so it stays there. The scan goes on, because an
                // earlier, longer child may still overlap.
                if (it.at + it.length < to) continue;
                ChildGoto(it, to - it.at, fire);
            }
            if (interrupted()) return;
        }
    }
    q.cursor = to;
}

// Puts a child at `local` seconds from its own start. Finished children aren't killed here, so a
// later loop or a backward pass can play them again.
void TweenDomain::ChildGoto(const SeqItem& item, float local, bool fire) {
    if (!Alive(item.slot, item.serial)) return;
    Record& c = At(item.slot);
    if (!TargetAlive(c)) return KillNow(item.slot, false);
    const float full = c.FullLength();
    if (local < 0 && !c.rendered) return;  // not reached yet
    // Position 0 is also the end of a zero-length child, so going before it needs its own case.
    // Clearing the state lets the next forward pass render and complete it again.
    if (full <= 0 && local < 0) {
        // Rewound past a zero-length tween: back to its start value.
        if (c.kind == Kind::Tweener) Apply(item.slot, Eval(c, 0), 0, false);
        c.complete = false;
        c.rendered = false;
        c.completedLoops = 0;
        return;
    }
    // A step beyond either end lands on that end, so a child skipped over in one frame still gets
    // its final value.
    const float pos = std::clamp(local, 0.0f, full);
    // Already there: nothing is written or raised, which keeps finished children from overwriting
    // later ones on the same property.
    if (c.rendered && c.position == pos && c.complete == (pos >= full)) return;
    // Start values are read when the timeline first reaches the child, so it continues from what
    // earlier items left behind. If that first render is silent, its OnStart isn't raised later.
    if (!c.started) {
        Startup(c);
        c.started = true;
        if (fire && !Fire(item.slot, tween_detail::kOnStart, &Record::onStart)) return;
    }
    Goto(item.slot, pos, fire);
    if (!Alive(item.slot, item.serial)) return;
    if (pos >= full) {
        if (!c.complete) {
            c.complete = true;
            if (fire) Fire(item.slot, tween_detail::kOnComplete, &Record::onComplete);
        }
    } else {
        // Leaving the end re-arms OnComplete for the next time the child gets there.
        c.complete = false;
    }
}

}  // namespace engine
