#pragma once
// The character shop: the entries of the data asset on pages of three, each full page with one
// native-ad card at a random place, under a pager with dots and next/previous buttons.
#include <vector>

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "music_mode/base_panel.h"
#include "music_mode/character_data.h"

class ItemInfoPopup : public BasePanel {
  public:
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Button> closeBtn;
    void Show(engine::SpritePtr sprite);

  protected:
    void OnAwake() override;
};

class CharacterItemShop : public engine::Component {
  public:
    engine::Ref<engine::ui::Text> displayNameTxt, coinValue;
    engine::Ref<engine::GameObject> adsIcon;
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<ItemInfoPopup> infoPopup;
    engine::Ref<engine::ui::Button> btn;
    const CharacterData* data = nullptr;

    // Shows the entry's name and icon, and its price or ads count for `coins` coins.
    void Init(const CharacterData* entry);
    void UpdateData(long long coins);
    void OnClickItem() {}

    void Awake() override;
};

// Sits on the scroll content: its active children are the pages, and the scroll bar's value runs
// 0 … 1 across them.
class PageSwiper : public engine::Component {
  public:
    static constexpr float kEase = 0.15f;  // share of the way to the page covered each frame

    engine::Ref<engine::ui::Scrollbar> scrollBar;
    engine::Ref<engine::ui::Button> nextBtn, prevBtn;
    std::vector<float> pos;
    int possisi = 0;
    float startValue = 0, endValue = 0;
    std::vector<engine::Ref<engine::ui::Image>> listPoint;
    engine::Ref<engine::ui::Image> tabPoint;  // the first dot
    engine::PrefabRef tabPointPrf;            // what the further dots are made from
    engine::Ref<engine::Transform> tabPointTrf;
    engine::SpritePtr selectedPoint;
    engine::Ref<engine::ui::Image> tabPointTarget;

    int Pages() const;
    void Next();
    void Prev();
    void SetActiveNextPrevBtn();
    virtual void OnUpdateTab(int page);
    void UpdatePoint();

    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    void UpdatePos();
};

class CharacterPanel : public BasePanel {
  public:
    engine::Ref<PageSwiper> pageItem;
    engine::PrefabRef characterItemPrf, tabPrf, nativeAds;
    engine::Ref<engine::Transform> tabTrf;
    engine::Ref<engine::ui::Button> backBtn;
    std::vector<engine::Ref<CharacterItemShop>> characterItemShops;
    int limitItemPerTab = 4;  // places per page, one of them the ad

    void Init();
    void OnBack();

  protected:
    void OnAwake() override;
};
