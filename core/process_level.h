#pragma once
// The step dots of a level: one dot, or three that light up as steps are won.
#include <vector>

#include "core/level_types.h"
#include "engine/ui/canvas.h"

class ProcessLevel : public engine::Component {
  public:
    std::vector<engine::Ref<engine::GameObject>> dots;  // the lit dots, in order
    engine::Ref<engine::GameObject> oneStep, threeStep, objCurStep;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    void SetVisual(TypeProcessLevel type);
    void SetProcess(int process);
    void DisAppear();

    // The look asked for last.
    TypeProcessLevel shown = TypeProcessLevel::None;

    static constexpr float kFadeTime = 0.5f;

    // Builds the dots under parent (a strip at the top of the screen).
    static ProcessLevel* Build(engine::Transform* parent);

  private:
    void Fade(float to);
};
