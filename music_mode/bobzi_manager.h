#pragma once
// The stage's tray of sound slots, built from its list of sounds, and the dialogs it opens.
#include <functional>
#include <vector>

#include "engine/ui/layout.h"
#include "foundation/singleton.h"
#include "music_mode/base_panel.h"
#include "music_mode/bobzi_database.h"
#include "music_mode/character_btn_panel.h"
#include "music_mode/slot.h"

namespace BobzyMode {

class BobziManager : public SingletonMonoBehavier<BobziManager> {
  public:
    std::vector<BobziDatabasePtr> bobziDatabases;
    engine::PrefabRef slotPrefab;  // a Slot kind at its root
    engine::Ref<engine::Transform> parentSlot;
    engine::Ref<engine::ui::ContentSizeFitter> contentSizeFitter;
    engine::Ref<engine::ui::GridLayoutGroup> gridLayoutGroup;
    std::vector<engine::Ref<Slot>> slots;
    engine::Ref<BasePanel> soundModeTutPopup;
    engine::Ref<CharacterBtnPanel> characterBtnPanel;
    bool IsModeMix = true;
    engine::Ref<BasePanel> PopupTut;
    engine::Ref<BasePanel> SettingsDialog;
    engine::Ref<BasePanel> popupReward;
    // The drag-hint hand of the mix tutorial, set by the tutorial when the stage has one.
    std::function<void(float delay)> onAnimTutHandDrangItem;
    // Designer binding of each slot as the tray makes it (the solo stage ties slot i to spot i).
    std::function<void(Slot* slot, int index)> onSlotMade;

    static BobziManager* Existing() { return instance ? instance.get() : nullptr; }

    Slot* GetSlot(int index) const;
    Slot* GetSlotIsActive() const;
    void ActiveTargetSlots(bool on);
    void OnClickSetting();
    void OnClickButtonTut();
    void AnimTutHandDrangItem(float delay);
    void ShowReward(const std::string&, const engine::SpritePtr&) {}
    void CheckEnougeCoin(int64_t) {}

    void Awake() override;

  private:
    void Click();
};

}  // namespace BobzyMode
