/*
 * Runs the component's tweens on its own object along two paths. The update methods call
 * CancelUpdate, start a tween and let Update store its id in `id`, so a value, colour, move, scale
 * or rotation update replaces whichever one ran before. The To methods go through Timed alone, so
 * they neither stop the update tween nor are stopped by the next one. ScaleToClose sets up its own
 * tween with the close time and ease.
 */
#include "foundation/behaviour_controller.h"

using namespace engine;

namespace CorvaBase::Base::Controller {

PopupTweenDescr BehaviourController::Timed(PopupTweenDescr d, Done done) {
    d.setEase(_LeanTweenType);
    if (done) d.setOnComplete(std::move(done));
    return d;
}

// Callers run CancelUpdate first: this overwrites id, and a tween still running under the old id
// could no longer be cancelled through it.
PopupTweenDescr BehaviourController::Update(PopupTweenDescr d, Done done) {
    d = Timed(d, std::move(done));
    id = d.uniqueId();
    return d;
}

void BehaviourController::CancelUpdate() {
    // An id of 0 means no update tween is recorded; the isTweening check passes over one that has
    // already ended.
    if (id != 0 && PopupTween::isTweening(id)) PopupTween::cancel(id);
    id = 0;
}

void BehaviourController::UpdateValue(float from, float to, std::function<void(float)> step,
                                      Done done) {
    CancelUpdate();
    Update(PopupTween::value(gameObject(), from, to, timePerforme, std::move(step)),
           std::move(done));
}

void BehaviourController::UpdateValue(Vec2 from, Vec2 to, std::function<void(Vec2)> step,
                                      Done done) {
    CancelUpdate();
    Update(PopupTween::value(gameObject(), from, to, timePerforme, std::move(step)),
           std::move(done));
}

void BehaviourController::UpdateColor(Color from, Color to, std::function<void(Color)> step,
                                      Done done) {
    CancelUpdate();
    Update(PopupTween::value(gameObject(), from, to, timePerforme, std::move(step)),
           std::move(done));
}

void BehaviourController::ScaleUpdate(Vec3 scale) {
    CancelUpdate();
    Update(PopupTween::scale(gameObject(), scale, timePerforme), nullptr).setIgnoreTimeScale(true);
}

void BehaviourController::MoveUpdate(Vec3 world, Done done) {
    CancelUpdate();
    Update(PopupTween::move(gameObject(), world, timePerforme), std::move(done));
}

void BehaviourController::MoveUpdateLocal(Vec3 local, Done done) {
    CancelUpdate();
    Update(PopupTween::moveLocal(gameObject(), local, timePerforme), std::move(done));
}

void BehaviourController::RotationUpdate(Vec3 angles) {
    CancelUpdate();
    Update(PopupTween::rotate(gameObject(), angles, timePerforme), nullptr);
}

void BehaviourController::MoveToPos(Vec3 world, Done done) {
    Timed(PopupTween::move(gameObject(), world, timePerforme), std::move(done));
}

void BehaviourController::MoveToPosLocal(Vec3 local, Done done) {
    Timed(PopupTween::moveLocal(gameObject(), local, timePerforme), std::move(done));
}

void BehaviourController::RotationTo(Vec3 angles, Done done) {
    Timed(PopupTween::rotate(gameObject(), angles, timePerforme), std::move(done));
}

void BehaviourController::ScaleTo(Vec3 scale, Done done) {
    Timed(PopupTween::scale(gameObject(), scale, timePerforme), std::move(done))
        .setIgnoreTimeScale(true);
}

// Does not use Timed, which would apply _LeanTweenType: with the defaults the close is linear over
// 0.02 s, not a spring over 0.3 s.
void BehaviourController::ScaleToClose(Vec3 scale, Done done) {
    auto d = PopupTween::scale(gameObject(), scale, timeClose);
    d.setEase(_LeanTweenCloseType).setIgnoreTimeScale(true);
    if (done) d.setOnComplete(std::move(done));
}

void BehaviourController::OnDestroy() {
    // Cancels by object, not by id, so that the To tweens, whose ids are not kept, stop as well.
    PopupTween::cancel(gameObject());
}

}  // namespace CorvaBase::Base::Controller
