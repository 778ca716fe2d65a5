#pragma once
// The broom that sweeps a paid item: its animation's events clean the item and put it away.
#include "engine/engine.h"

class PanelBuildHome;

class BroomController : public engine::Component {
  public:
    static constexpr const char* kEventClean = "Clean";
    static constexpr const char* kEventHide = "Hidle";
    static constexpr const char* kStateSweep = "Sweep";

    engine::Ref<PanelBuildHome> panelBuildHome;

    void Clean();
    void Hidle();

    void Awake() override;
};
