#pragma once
// The overlay shown while the device is offline (when the remote switch allows it): game time
// stands still, the MREC is hidden and the home-building rooms take no taps; it closes by itself
// once the network is back and gives back what it took.
#include "core/state_animator.h"
#include "engine/engine.h"
#include "engine/ui/button.h"

class PanelNoInternet : public engine::Component {
  public:
    static constexpr const char* kStateOpen = "Nointernet";
    static constexpr const char* kStateClose = "Outro_nointernet";
    static constexpr const char* kHolder = "NoInternet";
    static constexpr float kOutroLength = 0.4f;

    engine::Ref<engine::GameObject> _content, _content1;
    engine::Ref<engine::ui::Button> _btnOk;
    engine::Ref<StateAnimator> _anim;
    bool _isShow = false;
    bool _isShowMREC = false;

    void OnShow();
    void OnHide();
    // Bound to the end of the closing animation.
    void DeActiceContent();
    void OnBtnOkClicked();

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    // The overlay, closed, over `canvas`.
    static PanelNoInternet* Build(engine::Transform* canvas);

  private:
    engine::Routine Outro();
    engine::RoutineHandle outro_;
    bool locked_ = false;  // this overlay's room lock and pause are taken
};
