#pragma once
// The restyle panel of a clean item: one tile per style, the last one opened by a rewarded video.
#include <vector>

#include "engine/engine.h"
#include "engine/render/animator.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

class PanelBuildHome;

class ItemOptionClean : public engine::Component {
  public:
    engine::Ref<engine::ui::Image> targetImage;
    float aspectFitter = 1;  // width over height of the picture, kept at the image's height
    engine::Ref<engine::GameObject> IconSelect;
    engine::Ref<engine::ui::Button> ButtonSelect, ButtonAds;

    void SetUpUISelect(bool isShow);
    void SetUpUIAds(bool isShow);
    void UpdateImage(engine::SpritePtr sprImage);

  private:
    void UpdateAspectRatio();
};

class UIChooseOptionClean : public engine::Component {
  public:
    static constexpr const char* kStateHide = "Hidel";
    static constexpr const char* kEventOutro = "EventOutro";
    static constexpr const char* kRewardEvent = "Click_Btn_Reward_Unlock_Item_Option_Clean_";

    std::vector<engine::Ref<ItemOptionClean>> itemOptionCleans;
    engine::Ref<PanelBuildHome> panelBuildHome;
    engine::Ref<engine::Animator> animUI;
    engine::Ref<engine::ui::Button> btnClose;

    void SetUpIconItemCleanOption();
    void UpdateUIItemOptionClean();
    void OnClickSelectOptionClean(int idOption);
    void OnClickUnLockItemOptionClean();
    void OnClickCloseOptionClean();
    void EventOutro();

    void Awake() override;

  private:
    void TileState(size_t i);
};
