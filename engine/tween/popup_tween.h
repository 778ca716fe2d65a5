#pragma once
// The popup tween domain, used by popups and button effects; the main domain's kill-all never
// reaches it. Tweens are keyed on the GameObject they were made on; default ease linear; game time
// unless setIgnoreTimeScale(true).
#include <functional>

#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine {

class GameObject;

enum class LeanTweenType {
    notUsed,
    linear,
    easeOutQuad,
    easeInQuad,
    easeInOutQuad,
    easeInCubic,
    easeOutCubic,
    easeInOutCubic,
    easeInQuart,
    easeOutQuart,
    easeInOutQuart,
    easeInQuint,
    easeOutQuint,
    easeInOutQuint,
    easeInSine,
    easeOutSine,
    easeInOutSine,
    easeInExpo,
    easeOutExpo,
    easeInOutExpo,
    easeInCirc,
    easeOutCirc,
    easeInOutCirc,
    easeInBounce,
    easeOutBounce,
    easeInOutBounce,
    easeInBack,
    easeOutBack,
    easeInOutBack,
    easeInElastic,
    easeOutElastic,
    easeInOutElastic,
    easeSpring,
};

Ease ToEase(LeanTweenType type);

// A chained description of one popup-domain tween.
class PopupTweenDescr {
  public:
    PopupTweenDescr() = default;
    explicit PopupTweenDescr(Tween t) : tween_(t) {}

    PopupTweenDescr& setEase(LeanTweenType type);
    PopupTweenDescr& setEase(const AnimationCurve& curve);
    PopupTweenDescr& setDelay(float seconds);
    PopupTweenDescr& setOnStart(std::function<void()> fn);
    PopupTweenDescr& setOnComplete(std::function<void()> fn);
    PopupTweenDescr& setIgnoreTimeScale(bool ignore);
    // Back and forth: `roundTrips` times there and back, -1 forever.
    PopupTweenDescr& setLoopPingPong(int roundTrips = -1);
    // Restarting from the start each time: `loops` plays, -1 forever.
    PopupTweenDescr& setLoopClamp(int loops = -1);
    PopupTweenDescr& pause();
    PopupTweenDescr& resume();

    // The integer id cancel(id) and isTweening(id) take.
    int uniqueId() const { return int(tween_.serial() & 0x7FFFFFFF); }
    int id() const { return uniqueId(); }
    const Tween& tween() const { return tween_; }

  private:
    Tween tween_;
};

struct PopupTween {
    static PopupTweenDescr move(GameObject* g, Vec3 end, float time);
    static PopupTweenDescr moveX(GameObject* g, float end, float time);
    static PopupTweenDescr moveY(GameObject* g, float end, float time);
    static PopupTweenDescr moveLocal(GameObject* g, Vec3 end, float time);
    static PopupTweenDescr moveLocalX(GameObject* g, float end, float time);
    static PopupTweenDescr moveLocalY(GameObject* g, float end, float time);
    // Local scale.
    static PopupTweenDescr scale(GameObject* g, Vec3 end, float time);
    // Euler angles, each axis the short way round.
    static PopupTweenDescr rotate(GameObject* g, Vec3 end, float time);
    static PopupTweenDescr rotateLocal(GameObject* g, Vec3 end, float time);
    static PopupTweenDescr rotateZ(GameObject* g, float end, float time);

    // A value from `from` to `to`, each step handed to onUpdate; keyed on g (may be null).
    static PopupTweenDescr value(GameObject* g, float from, float end, float time,
                                 std::function<void(float)> onUpdate);
    static PopupTweenDescr value(GameObject* g, Vec2 from, Vec2 end, float time,
                                 std::function<void(Vec2)> onUpdate);
    static PopupTweenDescr value(GameObject* g, Vec3 from, Vec3 end, float time,
                                 std::function<void(Vec3)> onUpdate);
    static PopupTweenDescr value(GameObject* g, Color from, Color end, float time,
                                 std::function<void(Color)> onUpdate);
    // From the current value read through get (alpha and colour helpers build on these).
    static PopupTweenDescr to(GameObject* g, std::function<float()> get,
                              std::function<void(float)> set, float end, float time);
    static PopupTweenDescr to(GameObject* g, std::function<Color()> get,
                              std::function<void(Color)> set, Color end, float time);

    static PopupTweenDescr delayedCall(float delay, std::function<void()> fn);
    static PopupTweenDescr delayedCall(GameObject* g, float delay, std::function<void()> fn);

    // Cancelling runs no completion unless asked.
    static void cancel(GameObject* g, bool callOnComplete = false);
    static void cancel(GameObject* g, int uniqueId, bool callOnComplete = false);
    static void cancel(int uniqueId, bool callOnComplete = false);
    static void cancelAll(bool callComplete = false);
    static bool isTweening(GameObject* g);
    static bool isTweening(int uniqueId);
    static void pauseAll();
    static void resumeAll();
};

}  // namespace engine
