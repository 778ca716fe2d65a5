/*
 * Forwards the game's transform tweens to the main tween domain, the same one that the GameTween
 * functions use, so tweens started here are within reach of their kill, pause and complete calls.
 * Each function only arranges its arguments: a flag for world or local space, an axis constant for
 * single-axis moves, and three equal components for uniform scale.
 */
#include "engine/tween/game_tween.h"

namespace engine {

namespace {
// Fetched anew for each tween, in the same way as GameTween does, so both go through
// Tweens::Main().
TweenDomain& D() {
    return Tweens::Main();
}
}  // namespace

Tween TweenMove(Transform* t, Vec3 end, float duration) {
    return D().Move(t, end, duration, false);
}
Tween TweenMoveX(Transform* t, float x, float duration) {
    // The two zeros are fillers; kAxisX marks x as the component to animate, so value slot and
    // constant must change together.
    return D().Move(t, {x, 0, 0}, duration, false, kAxisX);
}
Tween TweenMoveY(Transform* t, float y, float duration) {
    return D().Move(t, {0, y, 0}, duration, false, kAxisY);
}
Tween TweenMoveZ(Transform* t, float z, float duration) {
    return D().Move(t, {0, 0, z}, duration, false, kAxisZ);
}
Tween TweenLocalMove(Transform* t, Vec3 end, float duration) {
    return D().Move(t, end, duration, true);
}
Tween TweenLocalMoveX(Transform* t, float x, float duration) {
    return D().Move(t, {x, 0, 0}, duration, true, kAxisX);
}
Tween TweenLocalMoveY(Transform* t, float y, float duration) {
    return D().Move(t, {0, y, 0}, duration, true, kAxisY);
}
Tween TweenLocalMoveZ(Transform* t, float z, float duration) {
    return D().Move(t, {0, 0, z}, duration, true, kAxisZ);
}
Tween TweenScale(Transform* t, Vec3 end, float duration) {
    return D().Scale(t, end, duration);
}
Tween TweenScale(Transform* t, float end, float duration) {
    return D().Scale(t, {end, end, end}, duration);
}
Tween TweenRotate(Transform* t, Vec3 euler, float duration, RotateMode mode) {
    // The last argument is the space: false here, true in TweenLocalRotate.
    return D().Rotate(t, euler, duration, mode, false);
}
Tween TweenLocalRotate(Transform* t, Vec3 euler, float duration, RotateMode mode) {
    return D().Rotate(t, euler, duration, mode, true);
}
Tween TweenJump(Transform* t, Vec3 end, float power, int numJumps, float duration) {
    return D().Jump(t, end, power, numJumps, duration, false);
}
Tween TweenLocalJump(Transform* t, Vec3 end, float power, int numJumps, float duration) {
    return D().Jump(t, end, power, numJumps, duration, true);
}
Tween TweenPath(Transform* t, std::vector<Vec3> waypoints, float duration) {
    // Moving the by-value list hands its storage on without a second copy; it must not be read
    // after this call.
    return D().Path(t, std::move(waypoints), duration, false);
}
Tween TweenLocalPath(Transform* t, std::vector<Vec3> waypoints, float duration) {
    return D().Path(t, std::move(waypoints), duration, true);
}

}  // namespace engine
