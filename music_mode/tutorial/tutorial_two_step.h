#pragma once
// The tutorial stage: a looping hand walks the player through two drags, then the home button
// shows. While spots are still silent the hand comes back every 10 s.
#include <any>
#include <vector>

#include "engine/core/rx.h"
#include "engine/tween/tween.h"
#include "music_mode/slot.h"

namespace BobzyMode {

class TutorialTwoStep : public engine::Component {
  public:
    static constexpr float kHandMove = 1.0f;
    static constexpr float kHintEvery = 10.0f;
    static constexpr int kFirstSpot = 3;

    engine::Ref<engine::GameObject> handObjDrag;
    engine::Ref<engine::GameObject> handReload, handHome;
    engine::Ref<engine::GameObject> homeBtn;
    std::vector<engine::Ref<engine::Transform>> characterPoints;
    bool tutorialComplete = false;
    bool dragComplete = false;
    engine::Tween tweenMove;
    engine::rx::Subscription disposableLoop;
    int dragCount = 0;

    void OnSelectBobzi(const std::any& data);
    // No hint without a free slot and a point for the spot.
    void ShowHandTut(Slot* slot, int index);

    void Start() override;
    void OnDestroy() override;

  private:
    void Tick();
    void MoveHand(Slot* slot, int index);
};

// The tutorial scene's button into the tutorial stage.
class TutorialManager : public engine::Component {
  public:
    static constexpr const char* kPlacement = "Btn_LetsGo";
    engine::Ref<engine::Transform> handObj, slotTarget, characterTarget;

    void ClickPlayFullGame();
};

}  // namespace BobzyMode
