#pragma once
// The theme screen: one tile per stage theme. An unlocked theme becomes current and opens the mix
// stage; a locked one counts rewarded ads towards its unlock, announced by the reward popup.
#include <map>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "music_mode/base_panel.h"
#include "music_mode/character_data.h"
#include "music_mode/screens/mode_home.h"

class PopupReward : public engine::Component {
  public:
    engine::Ref<engine::ui::Text> tmprName;
    engine::Ref<engine::ui::Image> iconReward;
    engine::Ref<engine::ui::Button> closeBtn;

    void ShowUI(const std::string& title, engine::SpritePtr sprite);
    void Close();

    void Awake() override;
};

// Scene parts that follow the current theme: they show it on their first frame and every change
// while enabled.
class ThemeFollower : public engine::Component {
  public:
    virtual void OnChangeTheme(ThemeType t) = 0;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    int token_ = 0;
};

class ChageThemeImage : public ThemeFollower {
  public:
    std::map<ThemeType, engine::SpritePtr> sprDic;
    engine::Ref<engine::ui::Image> image;

    void OnChangeTheme(ThemeType t) override;
    void Awake() override;
};

class ChangeTheme : public ThemeFollower {
  public:
    std::map<ThemeType, engine::SpritePtr> sprDic;
    std::map<ThemeType, engine::Ref<engine::GameObject>> GameItemUIs;
    engine::Ref<engine::SpriteRenderer> spr;

    void OnChangeTheme(ThemeType t) override;
    void Awake() override;
};

namespace BobzyMode {

class ThemeBtn : public engine::Component {
  public:
    static constexpr const char* kPlacementPrefix = "buy_theme_";

    engine::Ref<engine::ui::Button> btnOpen;
    engine::Ref<engine::ui::Image> imagePreview;
    engine::Ref<engine::ui::Text> textName;
    engine::Ref<engine::GameObject> iconAds;
    engine::Ref<PopupReward> _popupReward;
    engine::Ref<HomePanel> homePanel;
    const ThemeData* themeData = nullptr;
    bool isUnLock = false;
    // 0: an unlocked theme, 1: the default theme, 2: a locked theme.
    std::vector<engine::SpritePtr> _spritesBg;

    void Init(const ThemeData* theme);
    void UpdateData();
    void OnChangeTheme();
    void OnBuy();
    void Preview();

    void Awake() override;

  private:
    void SetBg(size_t i);
};

class ChangeThemePanel : public BasePanel {
  public:
    static constexpr const char* kClickClose = "Click_theme_x";
    // The last screen that woke.
    static inline engine::Ref<ChangeThemePanel> Instance;

    engine::PrefabRef btnPrf;
    engine::Ref<engine::Transform> btnTrf;
    engine::Ref<engine::ui::Button> backBtn;
    // What every tile points at.
    engine::Ref<PopupReward> popupReward;
    engine::Ref<HomePanel> homePanel;
    engine::Ref<ThemeBtn> curBtnClick;
    std::vector<engine::Ref<ThemeBtn>> btns;

    void Init();
    void UpdateBtns();
    void OnBackHome();

  protected:
    void OnAwake() override;

  private:
    ThemeBtn* MakeTile(const ThemeData& theme);
};

}  // namespace BobzyMode
