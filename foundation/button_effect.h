#pragma once
// A button that shrinks a little under the finger and, with floatButton, breathes while idle.
// Its tweens run on real time so they play on paused screens too.
#include "engine/events/event_handlers.h"
#include "engine/tween/ease.h"
#include "engine/ui/button.h"

class ButtonEffect : public engine::Component,
                     public engine::IPointerEnterHandler,
                     public engine::IPointerExitHandler,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler {
  public:
    bool floatButton = false;
    bool haveSound = true;
    engine::Ref<engine::ui::Button> _button;
    bool _isEnter = false;
    bool isClaimCoin = false, isClick = false, isClickOpenPopUp = false, isClickClosePopUp = false;

    static constexpr float kPressScale = 0.95f;
    static constexpr float kPressTime = 0.1f;
    static constexpr float kFloatScale = 1.1f;
    static constexpr float kFloatTime = 0.6f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerEnter(engine::PointerEventData&) override;
    void OnPointerExit(engine::PointerEventData&) override;
    void OnPointerDown(engine::PointerEventData&) override;
    void OnPointerUp(engine::PointerEventData&) override;

  private:
    bool Interactable() const;
    void Reset(bool rotation = true);
    void Press();
    void Release();
    void Float(engine::Ease ease);
};
