#pragma once
// The help dialog of the stages and the popups that guide the mode's home and shop.
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "foundation/base_dialog.h"
#include "music_mode/base_panel.h"
#include "music_mode/character_data.h"
#include "music_mode/shop/character_panel.h"

class PopupTut : public BasePopUp::BaseDialog {
  public:
    void OnEnable() override;
    void Close();
};

class HomeTutPopup : public BasePanel {
  public:
    engine::Ref<engine::ui::Button> soundModeBtn, challengeModeBtn, shopBtn;
    engine::Ref<engine::ui::Image> dim;
    engine::Color startDimColor = engine::Color::White();

    void Show() override;

  protected:
    void OnAwake() override;
};

// The shop screen shows it and calls Init with the item it features.
class ShopTutPopup : public BasePanel {
  public:
    engine::Ref<CharacterItemShop> btn;
    engine::Ref<engine::ui::Button> homeBtn;

    void Init(engine::Transform* at, const CharacterData* entry, int position);
    void Hide() override;

  protected:
    void OnAwake() override;
};

// The help dialog's template, on its own canvas.
void BuildPopupTut(engine::GameObject& root);
