#pragma once
// A slot of the mix stages: its icon is dragged onto a spot. The first drop of a visit is free,
// later ones pass the interstitial gate; a locked sound asks for a rewarded ad first.
#include "engine/events/event_handlers.h"
#include "music_mode/slot.h"

namespace BobzyMode {

class SlotDrang : public Slot,
                  public engine::IPointerDownHandler,
                  public engine::IDragHandler,
                  public engine::IPointerUpHandler {
  public:
    int startSortOrder = 1;
    engine::Vec3 firstPos;
    engine::Ref<engine::ui::Button> btnSelf;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void UnLockItem();
    void IwaitAcion() {}

    void Awake() override;
    void Start() override;

  private:
    void PutIconBack();
    void Apply(Character* spot);
};

}  // namespace BobzyMode
