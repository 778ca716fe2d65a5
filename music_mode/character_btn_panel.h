#pragma once
// The small panel above a tapped sounding spot: mute, solo focus and remove.
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "music_mode/base_panel.h"

class Character;

namespace BobzyMode {

class CharacterBtnPanel : public BasePanel {
  public:
    engine::Ref<engine::ui::Button> muteBtn, focusBtn, closeBtn;
    engine::SpritePtr muteOnSpr, muteOffSpr, focusOnSpr, focusOffSpr;
    int charId = -1;
    bool mute = false;
    bool focus = false;
    engine::Ref<Character> character;

    void Init(Character* c);
    void UpStatusPanel();
    void OnMute();
    void OnFocus();
    void OnClose();
    // Puts the panel over a world point of the stage.
    void PlaceAt(engine::Vec3 world);

  protected:
    void OnAwake() override;

  private:
    void RefreshImages();
    void Click();
};

}  // namespace BobzyMode
