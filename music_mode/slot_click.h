#pragma once
// A slot of the solo stage: bound to its own spot, a tap switches that spot's sound on and off.
#include <vector>

#include "engine/tween/tween.h"
#include "music_mode/slot.h"

namespace BobzyMode {

class SlotClick : public Slot {
  public:
    static constexpr float kFillLoop = 4.785f;

    engine::Ref<Character> _character;
    engine::Ref<engine::GameObject> iconPlay, iconPause;
    engine::Ref<engine::ui::Image> Bg;
    std::vector<engine::SpritePtr> spritesBg;  // 0 idle, 1 playing
    engine::Ref<engine::ui::Image> imageBg;
    // Ends the solo tutorial on the first tap (set by the tutorial, when there is one).
    static inline std::function<void()> endSoloTutorial;

    void Init(const BobziDatabasePtr& data) override;
    void OnBtnClick() override;
    void UntargetUse() override;
    void UIPlay();
    void UIUnPlay();
    void LoopFillBg();

  private:
    void Place();
    engine::Tween fill_;
};

}  // namespace BobzyMode
