/*
 * Creates, configures and cancels tweens in the popup domain. A creating function asks the domain
 * for a tween, and a PopupTweenDescr carries the resulting handle through the chained setters,
 * each of which writes to the tween's record and returns the same descriptor. No tween state is
 * kept here: a descriptor can be dropped at once and the tween runs on, or kept for its id. Delay
 * and loop settings must be chained on before the tween starts, since the handle refuses them
 * later.
 */
#include "engine/tween/popup_tween.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tween_service.h"

namespace engine {

namespace {

TweenDomain& D() {
    return Tweens::Popup();
}

// Lets the transform tweens accept a null object: the null is handed on to the domain instead of
// being dereferenced here.
Transform* TransformOf(GameObject* g) {
    return g ? g->transform() : nullptr;
}

// Transform tweens of this library are keyed on the GameObject, not its transform.
PopupTweenDescr Keyed(Tween t, GameObject* g) {
    // SetTarget returns a reference to the local t, and the descriptor copies that handle, so
    // nothing points at t after the return. The new key also ties the tween's life to the
    // GameObject.
    return PopupTweenDescr(t.SetTarget(g));
}

// An endless tween has no end to jump to, so it is only killed even when callOnComplete is true.
void Stop(const Tween& t, bool callOnComplete) {
    if (callOnComplete)
        t.Complete();
    else
        t.Kill();
}

}  // namespace

// Each enumerator needs its own case here; one that is added without a case would quietly play
// with the default ease.
Ease ToEase(LeanTweenType type) {
    switch (type) {
        case LeanTweenType::notUsed:
            return Ease::Unset;
        case LeanTweenType::linear:
            return Ease::Linear;
        case LeanTweenType::easeOutQuad:
            return Ease::OutQuad;
        case LeanTweenType::easeInQuad:
            return Ease::InQuad;
        case LeanTweenType::easeInOutQuad:
            return Ease::InOutQuad;
        case LeanTweenType::easeInCubic:
            return Ease::InCubic;
        case LeanTweenType::easeOutCubic:
            return Ease::OutCubic;
        case LeanTweenType::easeInOutCubic:
            return Ease::InOutCubic;
        case LeanTweenType::easeInQuart:
            return Ease::InQuart;
        case LeanTweenType::easeOutQuart:
            return Ease::OutQuart;
        case LeanTweenType::easeInOutQuart:
            return Ease::InOutQuart;
        case LeanTweenType::easeInQuint:
            return Ease::InQuint;
        case LeanTweenType::easeOutQuint:
            return Ease::OutQuint;
        case LeanTweenType::easeInOutQuint:
            return Ease::InOutQuint;
        case LeanTweenType::easeInSine:
            return Ease::InSine;
        case LeanTweenType::easeOutSine:
            return Ease::OutSine;
        case LeanTweenType::easeInOutSine:
            return Ease::InOutSine;
        case LeanTweenType::easeInExpo:
            return Ease::InExpo;
        case LeanTweenType::easeOutExpo:
            return Ease::OutExpo;
        case LeanTweenType::easeInOutExpo:
            return Ease::InOutExpo;
        case LeanTweenType::easeInCirc:
            return Ease::InCirc;
        case LeanTweenType::easeOutCirc:
            return Ease::OutCirc;
        case LeanTweenType::easeInOutCirc:
            return Ease::InOutCirc;
        case LeanTweenType::easeInBounce:
            return Ease::InBounce;
        case LeanTweenType::easeOutBounce:
            return Ease::OutBounce;
        case LeanTweenType::easeInOutBounce:
            return Ease::InOutBounce;
        case LeanTweenType::easeInBack:
            return Ease::InBack;
        case LeanTweenType::easeOutBack:
            return Ease::OutBack;
        case LeanTweenType::easeInOutBack:
            return Ease::InOutBack;
        case LeanTweenType::easeInElastic:
            return Ease::InElastic;
        case LeanTweenType::easeOutElastic:
            return Ease::OutElastic;
        case LeanTweenType::easeInOutElastic:
            return Ease::InOutElastic;
        case LeanTweenType::easeSpring:
            return Ease::Spring;
    }
    // Every enumerator returns above, so this is reached only by a value outside the enum, such as
    // one cast from an integer. It is treated like notUsed.
    return Ease::Unset;
}

PopupTweenDescr& PopupTweenDescr::setEase(LeanTweenType type) {
    tween_.SetEase(ToEase(type));
    return *this;
}
// The curve is copied into the tween, so the caller's object need not outlive the call. A later
// setEase with a named type discards it.
PopupTweenDescr& PopupTweenDescr::setEase(const AnimationCurve& curve) {
    tween_.SetEase(curve);
    return *this;
}
// The tween takes its start value after the delay, so changes made to the object in the meantime
// are picked up.
PopupTweenDescr& PopupTweenDescr::setDelay(float seconds) {
    tween_.SetDelay(seconds);
    return *this;
}
// Replaces a start callback set earlier instead of adding to it.
PopupTweenDescr& PopupTweenDescr::setOnStart(std::function<void()> fn) {
    tween_.OnStart(std::move(fn));
    return *this;
}
PopupTweenDescr& PopupTweenDescr::setOnComplete(std::function<void()> fn) {
    tween_.OnComplete(std::move(fn));
    return *this;
}
// Can be switched while the tween is running, unlike the delay and the loop count.
PopupTweenDescr& PopupTweenDescr::setIgnoreTimeScale(bool ignore) {
    tween_.SetUpdate(ignore);
    return *this;
}
PopupTweenDescr& PopupTweenDescr::setLoopPingPong(int roundTrips) {
    // Yoyo counts each direction as a loop, so trips are doubled: 1 gives 2 loops and ends back at
    // the start value. The max turns 0 into one trip, and negative counts skip the doubling so
    // that endless stays exactly -1.
    tween_.SetLoops(roundTrips < 0 ? -1 : 2 * std::max(1, roundTrips), LoopType::Yoyo);
    return *this;
}
PopupTweenDescr& PopupTweenDescr::setLoopClamp(int loops) {
    // Raises 0 to a single play and folds negative counts into -1, so 5 stays 5 and -3 becomes -1.
    tween_.SetLoops(loops < 0 ? -1 : std::max(1, loops), LoopType::Restart);
    return *this;
}
// Has no effect on a tween that has been put into a sequence, because the sequence then drives it.
PopupTweenDescr& PopupTweenDescr::pause() {
    tween_.Pause();
    return *this;
}
PopupTweenDescr& PopupTweenDescr::resume() {
    tween_.Play();
    return *this;
}

PopupTweenDescr PopupTween::move(GameObject* g, Vec3 end, float time) {
    return Keyed(D().Move(TransformOf(g), end, time, false), g);
}
PopupTweenDescr PopupTween::moveX(GameObject* g, float end, float time) {
    return Keyed(D().Move(TransformOf(g), {end, 0, 0}, time, false, kAxisX), g);
}
PopupTweenDescr PopupTween::moveY(GameObject* g, float end, float time) {
    // Only the y component counts, as kAxisY masks out the others.
    return Keyed(D().Move(TransformOf(g), {0, end, 0}, time, false, kAxisY), g);
}
PopupTweenDescr PopupTween::moveLocal(GameObject* g, Vec3 end, float time) {
    return Keyed(D().Move(TransformOf(g), end, time, true), g);
}
PopupTweenDescr PopupTween::moveLocalX(GameObject* g, float end, float time) {
    return Keyed(D().Move(TransformOf(g), {end, 0, 0}, time, true, kAxisX), g);
}
PopupTweenDescr PopupTween::moveLocalY(GameObject* g, float end, float time) {
    return Keyed(D().Move(TransformOf(g), {0, end, 0}, time, true, kAxisY), g);
}
PopupTweenDescr PopupTween::scale(GameObject* g, Vec3 end, float time) {
    // No space flag is passed, unlike for moves and rotations, since scale is local.
    return Keyed(D().Scale(TransformOf(g), end, time), g);
}
PopupTweenDescr PopupTween::rotate(GameObject* g, Vec3 end, float time) {
    return Keyed(D().RotateClosest(TransformOf(g), end, time, false), g);
}
PopupTweenDescr PopupTween::rotateLocal(GameObject* g, Vec3 end, float time) {
    return Keyed(D().RotateClosest(TransformOf(g), end, time, true), g);
}
PopupTweenDescr PopupTween::rotateZ(GameObject* g, float end, float time) {
    // The true makes this a local rotation even though the name does not say so; rotate passes
    // false.
    return Keyed(D().RotateClosest(TransformOf(g), {0, 0, end}, time, true, kAxisZ), g);
}

PopupTweenDescr PopupTween::value(GameObject* g, float from, float end, float time,
                                  std::function<void(float)> f) {
    // Since g serves only as the key, a null object is allowed, but then the tween cannot be
    // cancelled by object.
    return PopupTweenDescr(D().FromTo(g, from, end, time, std::move(f)));
}
PopupTweenDescr PopupTween::value(GameObject* g, Vec2 from, Vec2 end, float time,
                                  std::function<void(Vec2)> f) {
    return PopupTweenDescr(D().FromTo(g, from, end, time, std::move(f)));
}
PopupTweenDescr PopupTween::value(GameObject* g, Vec3 from, Vec3 end, float time,
                                  std::function<void(Vec3)> f) {
    return PopupTweenDescr(D().FromTo(g, from, end, time, std::move(f)));
}
PopupTweenDescr PopupTween::value(GameObject* g, Color from, Color end, float time,
                                  std::function<void(Color)> f) {
    return PopupTweenDescr(D().FromTo(g, from, end, time, std::move(f)));
}
PopupTweenDescr PopupTween::to(GameObject* g, std::function<float()> get,
                               std::function<void(float)> set, float end, float time) {
    // The callbacks are moved into the tween and run later, so whatever they capture must stay
    // valid until it ends. Keying on g helps when they capture that object, as its destruction
    // kills the tween.
    return PopupTweenDescr(D().To(g, std::move(get), std::move(set), end, time));
}
PopupTweenDescr PopupTween::to(GameObject* g, std::function<Color()> get,
                               std::function<void(Color)> set, Color end, float time) {
    return PopupTweenDescr(D().To(g, std::move(get), std::move(set), end, time));
}

// Keep the returned id if the call may need cancelling, because there is no object to find it by.
PopupTweenDescr PopupTween::delayedCall(float delay, std::function<void()> fn) {
    return PopupTweenDescr(D().DelayedCall(delay, std::move(fn), false));
}
PopupTweenDescr PopupTween::delayedCall(GameObject* g, float delay, std::function<void()> fn) {
    return PopupTweenDescr(D().DelayedCall(delay, std::move(fn), false, g));
}

void PopupTween::cancel(GameObject* g, bool callOnComplete) {
    if (g) D().Kill(g, callOnComplete);
}
void PopupTween::cancel(GameObject* g, int uniqueId, bool callOnComplete) {
    // The object goes into the lookup with the id, and a null object skips the call instead of
    // widening it to the form that takes only an id.
    if (g) Stop(D().FindByShortId(uniqueId, g), callOnComplete);
}
void PopupTween::cancel(int uniqueId, bool callOnComplete) {
    // The id is the low 31 bits of the serial, so serial 0x80000005 has id 5, the same as serial
    // 5. Handles compare the full 64 bits, so prefer them where an exact match matters.
    Stop(D().FindByShortId(uniqueId), callOnComplete);
}
void PopupTween::cancelAll(bool callComplete) {
    // Covers the whole domain, including tweens started through LeanTween.
    D().KillAll(callComplete);
}
bool PopupTween::isTweening(GameObject* g) {
    // Short-circuits to false on a null object, so the domain is not asked.
    return g && D().IsTweening(g);
}
bool PopupTween::isTweening(int uniqueId) {
    return D().FindByShortId(uniqueId).IsActive();
}
void PopupTween::pauseAll() {
    D().PauseAll();
}
void PopupTween::resumeAll() {
    D().PlayAll();
}

}  // namespace engine
