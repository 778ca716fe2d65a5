/*
 * Offers a GameObject-based tween interface on top of TweenDomain, which does the work and holds
 * the state. Creating calls make a tween in the domain returned by D(), keyed on the GameObject
 * where one is given, and wrap its handle in an LTDescr whose chained setters forward to that
 * handle. Cancelling and querying go back to the domain by object or by integer id. PopupTween
 * works in the same domain, so calls that act on the whole domain reach the tweens of both.
 */
#include "engine/tween/lean_tween.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tween_service.h"

namespace engine {

namespace {

TweenDomain& D() {
    return Tweens::Popup();
}

// A null object becomes a null transform, so the creating functions below never dereference g
// themselves.
Transform* TransformOf(GameObject* g) {
    return g ? g->transform() : nullptr;
}

// Transform tweens of this library are keyed on the GameObject, not its transform.
LTDescr Keyed(Tween t, GameObject* g) {
    // SetTarget overwrites the key the domain gave the tween, so that cancel(g) and isTweening(g)
    // can look it up by GameObject.
    return LTDescr(t.SetTarget(g));
}

// Complete jumps to the end and runs the completion callbacks first, while Kill drops the tween
// where it stands. Both do nothing on a handle whose tween is gone, so callers pass a lookup
// result in without testing it.
void Stop(const Tween& t, bool callOnComplete) {
    if (callOnComplete)
        t.Complete();
    else
        t.Kill();
}

}  // namespace

// The switch has no default, so a compiler with switch warnings on can point out an enumerator
// that was added without a case.
Ease ToEase(LeanTweenType type) {
    switch (type) {
        case LeanTweenType::notUsed:
            // Unset is not a curve of its own: SetEase swaps it for the domain's default ease.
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
    return Ease::Unset;
}

// Choosing a named ease also clears a curve set earlier on the same tween.
LTDescr& LTDescr::setEase(LeanTweenType type) {
    tween_.SetEase(ToEase(type));
    return *this;
}
LTDescr& LTDescr::setEase(const AnimationCurve& curve) {
    tween_.SetEase(curve);
    return *this;
}
// Has to be called before the tween starts; after that the handle ignores it with a warning. A
// negative or non-finite delay counts as 0.
LTDescr& LTDescr::setDelay(float seconds) {
    tween_.SetDelay(seconds);
    return *this;
}
LTDescr& LTDescr::setOnStart(std::function<void()> fn) {
    tween_.OnStart(std::move(fn));
    return *this;
}
// A tween holds one completion callback: a second call replaces the first, and an empty function
// removes it.
LTDescr& LTDescr::setOnComplete(std::function<void()> fn) {
    tween_.OnComplete(std::move(fn));
    return *this;
}
LTDescr& LTDescr::setIgnoreTimeScale(bool ignore) {
    tween_.SetUpdate(ignore);
    return *this;
}
LTDescr& LTDescr::setLoopPingPong(int roundTrips) {
    // A round trip is two Yoyo loops, one out and one back, hence the doubling: 3 trips give 6
    // loops, 0 is raised to one trip and gives 2, and a negative count becomes -1.
    tween_.SetLoops(roundTrips < 0 ? -1 : 2 * std::max(1, roundTrips), LoopType::Yoyo);
    return *this;
}
LTDescr& LTDescr::setLoopClamp(int loops) {
    // A loop here is one whole play, so nothing is doubled: 3 stays 3, 0 becomes 1 and -4 becomes
    // -1.
    tween_.SetLoops(loops < 0 ? -1 : std::max(1, loops), LoopType::Restart);
    return *this;
}
LTDescr& LTDescr::pause() {
    tween_.Pause();
    return *this;
}
LTDescr& LTDescr::resume() {
    tween_.Play();
    return *this;
}

// The false selects world space; the moveLocal functions pass true in the same place.
LTDescr LeanTween::move(GameObject* g, Vec3 end, float time) {
    return Keyed(D().Move(TransformOf(g), end, time, false), g);
}
LTDescr LeanTween::moveX(GameObject* g, float end, float time) {
    // The axis mask limits the move to x, so the two zeros are filler and not destinations.
    return Keyed(D().Move(TransformOf(g), {end, 0, 0}, time, false, kAxisX), g);
}
LTDescr LeanTween::moveY(GameObject* g, float end, float time) {
    return Keyed(D().Move(TransformOf(g), {0, end, 0}, time, false, kAxisY), g);
}
LTDescr LeanTween::moveLocal(GameObject* g, Vec3 end, float time) {
    return Keyed(D().Move(TransformOf(g), end, time, true), g);
}
LTDescr LeanTween::moveLocalX(GameObject* g, float end, float time) {
    return Keyed(D().Move(TransformOf(g), {end, 0, 0}, time, true, kAxisX), g);
}
LTDescr LeanTween::moveLocalY(GameObject* g, float end, float time) {
    return Keyed(D().Move(TransformOf(g), {0, end, 0}, time, true, kAxisY), g);
}
LTDescr LeanTween::scale(GameObject* g, Vec3 end, float time) {
    return Keyed(D().Scale(TransformOf(g), end, time), g);
}
LTDescr LeanTween::rotate(GameObject* g, Vec3 end, float time) {
    return Keyed(D().RotateClosest(TransformOf(g), end, time, false), g);
}
LTDescr LeanTween::rotateLocal(GameObject* g, Vec3 end, float time) {
    return Keyed(D().RotateClosest(TransformOf(g), end, time, true), g);
}
LTDescr LeanTween::rotateZ(GameObject* g, float end, float time) {
    // Passes true, so this turns about the local z axis, in line with rotateLocal rather than
    // rotate.
    return Keyed(D().RotateClosest(TransformOf(g), {0, 0, end}, time, true, kAxisZ), g);
}

LTDescr LeanTween::value(GameObject* g, float from, float end, float time,
                         std::function<void(float)> f) {
    // The object goes to the domain directly as the key, so this does not pass through Keyed as
    // the transform tweens do.
    return LTDescr(D().FromTo(g, from, end, time, std::move(f)));
}
LTDescr LeanTween::value(GameObject* g, Vec2 from, Vec2 end, float time,
                         std::function<void(Vec2)> f) {
    return LTDescr(D().FromTo(g, from, end, time, std::move(f)));
}
LTDescr LeanTween::value(GameObject* g, Vec3 from, Vec3 end, float time,
                         std::function<void(Vec3)> f) {
    return LTDescr(D().FromTo(g, from, end, time, std::move(f)));
}
LTDescr LeanTween::value(GameObject* g, Color from, Color end, float time,
                         std::function<void(Color)> f) {
    return LTDescr(D().FromTo(g, from, end, time, std::move(f)));
}
LTDescr LeanTween::to(GameObject* g, std::function<float()> get, std::function<void(float)> set,
                      float end, float time) {
    return LTDescr(D().To(g, std::move(get), std::move(set), end, time));
}
LTDescr LeanTween::to(GameObject* g, std::function<Color()> get, std::function<void(Color)> set,
                      Color end, float time) {
    return LTDescr(D().To(g, std::move(get), std::move(set), end, time));
}

// With no object to key on, this call is not tied to the life of a GameObject and is cancelled by
// id or together with the whole domain.
LTDescr LeanTween::delayedCall(float delay, std::function<void()> fn) {
    return LTDescr(D().DelayedCall(delay, std::move(fn), false));
}
LTDescr LeanTween::delayedCall(GameObject* g, float delay, std::function<void()> fn) {
    return LTDescr(D().DelayedCall(delay, std::move(fn), false, g));
}

void LeanTween::cancel(GameObject* g, bool callOnComplete) {
    // The check keeps a null from reaching the domain as a key, so cancelling on a null object
    // does nothing.
    if (g) D().Kill(g, callOnComplete);
}
void LeanTween::cancel(GameObject* g, int uniqueId, bool callOnComplete) {
    if (g) Stop(D().FindByShortId(uniqueId, g), callOnComplete);
}
void LeanTween::cancel(int uniqueId, bool callOnComplete) {
    Stop(D().FindByShortId(uniqueId), callOnComplete);
}
void LeanTween::cancelAll(bool callComplete) {
    D().KillAll(callComplete);
}
bool LeanTween::isTweening(GameObject* g) {
    return g && D().IsTweening(g);
}
bool LeanTween::isTweening(int uniqueId) {
    // A paused tween still counts, because IsActive looks at whether the tween exists and its
    // target is alive, not at whether it is playing.
    return D().FindByShortId(uniqueId).IsActive();
}
void LeanTween::pauseAll() {
    D().PauseAll();
}
void LeanTween::resumeAll() {
    D().PlayAll();
}

}  // namespace engine
