#pragma once
// A screen that only stops touches: a full-screen blocker over everything under it.
#include "foundation/ui_canvas.h"

class CanvasBlockRaycast : public UICanvas {
  public:
    static constexpr const char* kResource = "UI/CanvasBlockRaycast";
    // The screen's template under "UI/" (registered once per run).
    static void RegisterTemplate();
};
