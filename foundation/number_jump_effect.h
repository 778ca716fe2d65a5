#pragma once
// A number on a world text that counts from one value to another over `duration` seconds.
#include <string>

#include "engine/engine.h"
#include "engine/render/text_mesh.h"

class NumberJumpEffect : public engine::Component {
  public:
    engine::Ref<engine::TextMesh> targetText;
    float duration = 1;
    engine::RoutineHandle currentCoroutine;

    // Restarts the count when one is still running.
    void JumpToNumber(int targetNumberStart, int targetNumberEnd, std::string addString);
    // The value shown at t (0..1) of the count: halves go to the even neighbour.
    static int ValueAt(int start, int end, float t);

  private:
    engine::Routine Count(int start, int end, std::string suffix);
    void Show(int value, const std::string& suffix);
};
