/*
 * Declares interface effects that can be shown and hidden through IEffect and get their tweens,
 * duration and ease from BehaviourController. The fade, drop-down, fly and slide effects start
 * from ShowEffect and HideEffect, while the two press effects start from pointer events. An action
 * to run at the end of an effect waits in a OneShot until the tween's completion raises it, so it
 * has to be added before that end.
 */
#pragma once
// Small interface effects on the behaviour controller: fade, button colour and scale on press,
// drop-down height, fly-in and slide.
#include <functional>

#include "engine/events/event_handlers.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "foundation/behaviour_controller.h"

namespace CorvaBase::Base::UI::Effect {

// Lets a caller show or hide an effect without knowing its class; the virtual destructor allows
// deletion through this type.
class IEffect {
  public:
    virtual ~IEffect() = default;
    virtual void ShowEffect() = 0;
    virtual void HideEffect() = 0;
};

enum class TypeEffect { FromLeft = 0, FromRight = 1, FromBottom = 2, FromTop = 3 };

using Controller::BehaviourController;

// An action raised once by the next end of its effect and then dropped.
class OneShot {
  public:
    // Holds one action: a second Add before the end replaces the first, and an empty function
    // clears it.
    void Add(std::function<void()> fn) { fn_ = std::move(fn); }
    void Raise() {
        // Taken out before the call, so an action that adds another one while it runs leaves that
        // one in place for the next end.
        auto fn = std::move(fn_);
        // A moved-from std::function has an unspecified value, so it is emptied explicitly.
        fn_ = nullptr;
        if (fn) fn();
    }

  private:
    std::function<void()> fn_;
};

// Fades a CanvasGroup between firstAlpha and lastAlpha. A show activates the object before fading,
// and a hide deactivates it only when the fade is over.
class EffectAlphaShow : public BehaviourController, public IEffect {
  public:
    engine::Ref<engine::CanvasGroup> alphaGroup;
    OneShot _HildeEndEvent, _ShowEndEvent;
    float firstAlpha = 0, lastAlpha = 1;
    bool isShow = false, isHide = false;

    void Awake() override;
    void ShowEffect() override;
    void HideEffect() override;
    // ShowNormal and ImHideEffect switch at once and raise no end action; ShowNormal goes to alpha
    // 1, not to lastAlpha.
    void ShowNormal();
    void ImHideEffect();
    float currentAlpha() const { return alphaGroup ? alphaGroup->alpha() : 0; }
    void AddShowEndEvent(std::function<void()> fn) { _ShowEndEvent.Add(std::move(fn)); }
    void AddHideEndEvent(std::function<void()> fn) { _HildeEndEvent.Add(std::move(fn)); }

  private:
    void SetAlpha(float a) {
        // Without a CanvasGroup the steps change nothing, yet the tween still runs and its end
        // action is raised.
        if (alphaGroup) alphaGroup->SetAlpha(a);
    }
};

// Press tints the image, release brings its first colour back. It has no show or hide effect:
// those calls do nothing.
class EffectBtnColor : public BehaviourController,
                       public IEffect,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler {
  public:
    engine::Color ToColor = engine::Color::White();
    // Stays white until Start, or when there is no image to read.
    engine::Color originColor = engine::Color::White();
    engine::Ref<engine::ui::Image> img;

    void Awake() override;
    void Start() override;
    void OnPointerDown(engine::PointerEventData&) override;
    void OnPointerUp(engine::PointerEventData&) override;
    void ShowEffect() override {}
    void HideEffect() override {}
};

// Tweens the height of its own RectTransform. The optional blurImage goes off as opening begins
// and comes back as closing begins, without waiting for the tween.
class EffectBtnDropDown : public BehaviourController, public IEffect {
  public:
    // Heights given to sizeDelta.y, so opening ends at 798 and closing at 235 by default.
    float openSize = 798, closeSize = 235;
    engine::Ref<engine::GameObject> blurImage;
    engine::Ref<engine::RectTransform> currentRect;

    void Awake() override;
    void ShowEffect() override;
    void HideEffect() override;

  private:
    void HeightTo(float size);
};

// Press grows the button, release brings it back, on unscaled time. No show or hide effect.
class EffectBtnScale : public BehaviourController,
                       public IEffect,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler {
  public:
    float toScale = 1.08f, fromScale = 1;

    // Only stores the value; the button takes this scale on the next release.
    void SetFromScale(float s) { fromScale = s; }
    void OnPointerDown(engine::PointerEventData&) override;
    void OnPointerUp(engine::PointerEventData&) override;
    void ShowEffect() override {}
    void HideEffect() override {}
};

// Showing goes from firstY to lastY and hiding the other way; both first put the object at their
// starting height, wherever it was.
class EffectFlyShow : public BehaviourController, public IEffect {
  public:
    float firstY = 0, lastY = 0;

    void ShowEffect() override { Fly(firstY, lastY); }
    void HideEffect() override { Fly(lastY, firstY); }

  private:
    void Fly(float fromY, float toY);
};

class EffectSlide : public BehaviourController, public IEffect {
  public:
    TypeEffect typeEffect = TypeEffect::FromLeft;
    engine::Vec3 originPos;
    // A world position, as MoveUpdate takes it; set it before ShowEffect.
    engine::Vec3 moveTo;
    OneShot _HildeEndEvent, _ShowEndEvent;

    void Awake() override;
    void ShowEffect() override;
    void HideEffect() override;
    void ImHide();
    void AddShowEndEvent(std::function<void()> fn) { _ShowEndEvent.Add(std::move(fn)); }
    void AddHideEndEvent(std::function<void()> fn) { _HildeEndEvent.Add(std::move(fn)); }
};

}  // namespace CorvaBase::Base::UI::Effect
