#pragma once
// The drag hint of the mix stages: a hand that keeps moving from the first unused slot to the
// first silent spot, shown at the stage's start and after the first drop, gone after the second.
#include <vector>

#include "engine/core/rx.h"
#include "engine/tween/tween.h"
#include "engine/ui/scroll_rect.h"
#include "music_mode/base_panel.h"
#include "music_mode/character.h"
#include "music_mode/slot.h"

class SoundModeTutPopup : public BasePanel {
  public:
    static constexpr float kHandBelowSlot = 0.75f;
    static constexpr float kHandAboveSpot = 0.5f;
    static constexpr float kHandMove = 1.5f;
    // Hints shown before the tutorial ends on the next one.
    static constexpr int kHints = 2;

    engine::Ref<engine::GameObject> GrupMask;
    engine::Ref<engine::Transform> hand;
    engine::Ref<Slot> charBtn;
    engine::Ref<engine::GameObject> groundchar;
    std::vector<engine::Ref<Character>> chars;
    engine::Tween tween;
    int tutDragCount = 0;
    engine::Ref<engine::ui::ScrollRect> ScrollRect;

    // The stage's hook: counts the call and shows the next hint or ends the tutorial.
    void AnimTutHandDrangItem(float delay, bool modeMix);
    void StepDrag(Slot* slot, float delay);
    void StartDrag();
    void Hide() override;

    void OnEnable() override;
    void OnDestroy() override;

  private:
    engine::rx::Subscription pending_;
};
