#pragma once
// The build tutorials: a hand in the first room that points at item 0 and then at the pay
// button, and a hand on the home screen's Build button after the first win.
#include "engine/engine.h"
#include "engine/ui/rect_transform.h"

class PanelBuildHome;

class TuTBuildGamePlay : public engine::Component {
  public:
    engine::Ref<engine::GameObject> Hand, UIButton, Tut;
    engine::Ref<PanelBuildHome> panelBuildHome;
    bool isTuT = false;
    engine::Ref<engine::RectTransform> canvasTransform;

    engine::Vec3 GetPostStartTuT() const;
    void StepTuT2();
    void EndTuT();

    void OnEnable() override;
};

class TuTBuildHome : public engine::Component {
  public:
    engine::Ref<engine::GameObject> HandHome, LockClickHome;

    void OnClickHildeTUTHomePanel();
    void OnEnable() override;
};
