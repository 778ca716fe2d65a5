/*
 * Starts move, scale, rotate, jump and path tweens on a transform by forwarding to the main tween
 * domain. World and local variants share one domain method and differ only in the flag they pass,
 * and the single-axis moves add an axis constant. No state is kept here; the returned Tween is the
 * domain's own result.
 */
#include "engine/tween/dotween.h"

namespace engine {

namespace {
// Asks for the domain on each call, so no reference to it is held between calls.
TweenDomain& D() {
    return Tweens::Main();
}
}  // namespace

Tween DOMove(Transform* t, Vec3 end, float duration) {
    return D().Move(t, end, duration, false);
}
Tween DOMoveX(Transform* t, float x, float duration) {
    // The end value carries x alone, with zeros as fillers, and kAxisX tells the domain which
    // component is meant. The constant and the filled slot must match.
    return D().Move(t, {x, 0, 0}, duration, false, kAxisX);
}
Tween DOMoveY(Transform* t, float y, float duration) {
    return D().Move(t, {0, y, 0}, duration, false, kAxisY);
}
Tween DOMoveZ(Transform* t, float z, float duration) {
    return D().Move(t, {0, 0, z}, duration, false, kAxisZ);
}
Tween DOLocalMove(Transform* t, Vec3 end, float duration) {
    return D().Move(t, end, duration, true);
}
Tween DOLocalMoveX(Transform* t, float x, float duration) {
    return D().Move(t, {x, 0, 0}, duration, true, kAxisX);
}
Tween DOLocalMoveY(Transform* t, float y, float duration) {
    return D().Move(t, {0, y, 0}, duration, true, kAxisY);
}
Tween DOLocalMoveZ(Transform* t, float z, float duration) {
    return D().Move(t, {0, 0, z}, duration, true, kAxisZ);
}
Tween DOScale(Transform* t, Vec3 end, float duration) {
    return D().Scale(t, end, duration);
}
Tween DOScale(Transform* t, float end, float duration) {
    // Uniform scale: 2 becomes {2, 2, 2}.
    return D().Scale(t, {end, end, end}, duration);
}
Tween DORotate(Transform* t, Vec3 euler, float duration, RotateMode mode) {
    return D().Rotate(t, euler, duration, mode, false);
}
Tween DOLocalRotate(Transform* t, Vec3 euler, float duration, RotateMode mode) {
    return D().Rotate(t, euler, duration, mode, true);
}
Tween DOJump(Transform* t, Vec3 end, float power, int numJumps, float duration) {
    return D().Jump(t, end, power, numJumps, duration, false);
}
Tween DOLocalJump(Transform* t, Vec3 end, float power, int numJumps, float duration) {
    return D().Jump(t, end, power, numJumps, duration, true);
}
Tween DOPath(Transform* t, std::vector<Vec3> waypoints, float duration) {
    // The list is already this function's own copy, so it is moved on rather than copied again.
    return D().Path(t, std::move(waypoints), duration, false);
}
Tween DOLocalPath(Transform* t, std::vector<Vec3> waypoints, float duration) {
    return D().Path(t, std::move(waypoints), duration, true);
}

}  // namespace engine
