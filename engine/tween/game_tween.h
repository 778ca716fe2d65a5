#pragma once
// The main tween domain of the game's objects: transform shortcuts as free
// functions, and GameTween:: for kill-all, kill by target or id, pause-all, sequences and the
// generic getter/setter tween. Default ease OutQuad.
#include <functional>
#include <string>
#include <vector>

#include "engine/tween/tween.h"
#include "engine/tween/tween_service.h"

namespace engine {

class Transform;

Tween TweenMove(Transform* t, Vec3 end, float duration);
Tween TweenMoveX(Transform* t, float x, float duration);
Tween TweenMoveY(Transform* t, float y, float duration);
Tween TweenMoveZ(Transform* t, float z, float duration);
Tween TweenLocalMove(Transform* t, Vec3 end, float duration);
Tween TweenLocalMoveX(Transform* t, float x, float duration);
Tween TweenLocalMoveY(Transform* t, float y, float duration);
Tween TweenLocalMoveZ(Transform* t, float z, float duration);
// Local scale.
Tween TweenScale(Transform* t, Vec3 end, float duration);
Tween TweenScale(Transform* t, float end, float duration);
// Euler angles in degrees.
Tween TweenRotate(Transform* t, Vec3 euler, float duration, RotateMode mode = RotateMode::Fast);
Tween TweenLocalRotate(Transform* t, Vec3 euler, float duration,
                       RotateMode mode = RotateMode::Fast);
// Moves to end along numJumps arcs of height power.
Tween TweenJump(Transform* t, Vec3 end, float power, int numJumps, float duration);
Tween TweenLocalJump(Transform* t, Vec3 end, float power, int numJumps, float duration);
// Straight segments from the current position through the waypoints; OnWaypointChange(i) fires
// as waypoint i is reached.
Tween TweenPath(Transform* t, std::vector<Vec3> waypoints, float duration);
Tween TweenLocalPath(Transform* t, std::vector<Vec3> waypoints, float duration);

struct GameTween {
    // complete = false: no OnComplete runs (OnKill does).
    static int KillAll(bool complete = false) { return Tweens::Main().KillAll(complete); }
    // Kills the tweens made on that object (or re-keyed to it with SetTarget).
    static int Kill(TweenTarget target, bool complete = false) {
        return Tweens::Main().Kill(target, complete);
    }
    static int Kill(const std::string& id, bool complete = false) {
        return Tweens::Main().KillById(id, complete);
    }
    static int Kill(const char* id, bool complete = false) {
        return Kill(std::string(id), complete);
    }
    static int Kill(int id, bool complete = false) { return Tweens::Main().KillById(id, complete); }
    static int CompleteAll() { return Tweens::Main().CompleteAll(); }
    static int Complete(TweenTarget target) { return Tweens::Main().Complete(target); }
    static int PauseAll() { return Tweens::Main().PauseAll(); }
    static int PlayAll() { return Tweens::Main().PlayAll(); }
    static int Pause(TweenTarget target) { return Tweens::Main().Pause(target); }
    static int Play(TweenTarget target) { return Tweens::Main().Play(target); }
    static bool IsTweening(TweenTarget target) { return Tweens::Main().IsTweening(target); }
    static int TotalActiveTweens() { return Tweens::Main().ActiveCount(); }
    static int TotalPlayingTweens() { return Tweens::Main().PlayingCount(); }
    static Ease DefaultEase() { return Tweens::Main().defaultEase(); }
    static void SetDefaultEase(Ease e) { Tweens::Main().SetDefaultEase(e); }

    static engine::Sequence Sequence() { return Tweens::Main().NewSequence(); }

    // Any float, Vec2, Vec3 or Color through a getter and setter; the value type follows `end`.
    // With a target, killing that object's tweens (or destroying it) stops this one.
    template <class G, class S, class T>
    static Tween To(G&& get, S&& set, T end, float duration) {
        return Tweens::Main().To(TweenTarget{}, std::forward<G>(get), std::forward<S>(set), end,
                                 duration);
    }
    template <class G, class S, class T>
    static Tween To(TweenTarget target, G&& get, S&& set, T end, float duration) {
        return Tweens::Main().To(target, std::forward<G>(get), std::forward<S>(set), end, duration);
    }

    // Real time by default, as game code expects; kill-all cancels it.
    static Tween DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale = true) {
        return Tweens::Main().DelayedCall(delay, std::move(fn), ignoreTimeScale);
    }
};

}  // namespace engine
