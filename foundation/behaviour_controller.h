#pragma once
// A few tweens on the component's own object, on the popup tween domain: one duration and ease
// per component, and at most one running "update" tween (a new one cancels the old one without
// its completion). Scales run on unscaled time so popups animate while the game is paused.
#include <functional>

#include "engine/engine.h"
#include "engine/tween/popup_tween.h"

namespace CorvaBase::Base::Controller {

class BehaviourController : public engine::Component {
  public:
    float timePerforme = 0.3f;
    float timeClose = 0.02f;
    int id = 0;
    engine::LeanTweenType _LeanTweenType = engine::LeanTweenType::easeSpring;
    engine::LeanTweenType _LeanTweenCloseType = engine::LeanTweenType::linear;

    using Done = std::function<void()>;

    void UpdateValue(float from, float to, std::function<void(float)> step, Done done = nullptr);
    void UpdateValue(engine::Vec2 from, engine::Vec2 to, std::function<void(engine::Vec2)> step,
                     Done done = nullptr);
    void UpdateColor(engine::Color from, engine::Color to, std::function<void(engine::Color)> step,
                     Done done = nullptr);
    void ScaleUpdate(engine::Vec3 scale);
    void MoveUpdate(engine::Vec3 world, Done done = nullptr);
    void MoveUpdateLocal(engine::Vec3 local, Done done = nullptr);
    void RotationUpdate(engine::Vec3 angles);

    void MoveToPos(engine::Vec3 world, Done done = nullptr);
    void MoveToPosLocal(engine::Vec3 local, Done done = nullptr);
    void RotationTo(engine::Vec3 angles, Done done = nullptr);
    void ScaleTo(engine::Vec3 scale, Done done = nullptr);
    // The closing scale, over timeClose with the close ease; unscaled like every popup animation,
    // so a popup closed while the game is paused does not hang half closed.
    void ScaleToClose(engine::Vec3 scale, Done done = nullptr);

    void OnDestroy() override;

  private:
    engine::PopupTweenDescr Timed(engine::PopupTweenDescr d, Done done);
    engine::PopupTweenDescr Update(engine::PopupTweenDescr d, Done done);
    void CancelUpdate();
};

}  // namespace CorvaBase::Base::Controller
