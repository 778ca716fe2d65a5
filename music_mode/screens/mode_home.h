#pragma once
// The music mode's home: a pager of stage cards with Play, the menu panel and its scene changes.
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "music_mode/base_panel.h"
#include "music_mode/mode.h"

namespace BasePopUp {
class SettingsDialog;
}

namespace BobzyMode {

// The scene of a stage.
const char* ModeName(Mode m);

class ModeSlot : public engine::Component {
  public:
    Mode mode = Mode::CommingSoon;
    void OnClickSelectMode() {}
};

// The pager of the home's stage cards, driven by a scroll bar: it snaps to the nearest page and
// scales the page in view up.
class swipe : public engine::Component {
  public:
    static constexpr float kEase = 0.1f;  // share of the way covered each frame
    static constexpr float kFocusScale = 1.0f, kOtherScale = 0.8f, kDotFocusScale = 1.2f;
    static constexpr float kButtonTween = 0.1f;

    engine::Ref<engine::ui::Scrollbar> scrollbar;
    engine::Ref<engine::Transform> imageContent;
    float scroll_pos = 0;
    std::vector<float> pos;
    bool runIt = false;
    float time = 0;
    engine::Ref<engine::ui::Button> takeTheBtn;
    int btnNumber = 0;
    int oldIndex = 0;
    int currentPage = 0;
    int totalPages = 0;
    std::function<void()> changePageEvent;

    int CurrentMode() const { return currentPage; }
    void WhichBtnClicked(engine::ui::Button* btn);
    void GoToNextPage();
    void GoPreviousPage();
    void GecisiDuzenle(float distance, const std::vector<float>& positions,
                       engine::ui::Button* btn);

    void Start() override;
    void Update() override;

  private:
    void GoTo(int page);
    int Pages() const;
    float Half() const;
    bool InWindow(int i) const;
};

class HomeManager : public engine::Component {
  public:
    static constexpr const char* kPlacementChangeStage = "Btn_ChangeStage";
    static constexpr const char* kPlacementTapToPlay = "Btn_TapToPlay";
    static constexpr float kBgFade = 0.15f;
    static constexpr float kPlayFade = 0.5f;

    // The stage chosen at home, kept across scenes (the stage reads it).
    static inline Mode& mode = homeMode;
    engine::Ref<BobzyMode::swipe> swipe;
    engine::Ref<engine::SpriteRenderer> bg;  // behind the interface, with the band
    engine::Ref<engine::ui::Image> bgBtnPlay;
    engine::Ref<engine::ui::Text> textMeshProUGUI;
    engine::Ref<engine::ui::Button> btnPlay;
    std::vector<engine::SpritePtr> bgSpr, btnSpr;
    std::vector<engine::Ref<ModeSlot>> modeSlots;

    void OnClickPLay();
    void OnClickSetting();
    void OnChangePage(const std::any& data);

    void Start() override;
    void OnDestroy() override;

  private:
    void ApplyPage(int i);
};

class HomePanel : public BasePanel {
  public:
    static constexpr const char* kClickMix = "Click_mix";
    static constexpr const char* kClickSolo = "Click_solo";
    static constexpr const char* kClickChallenge = "Click_btn_bobzy_challenge";
    static constexpr const char* kPlacementChallenge = "Click_challenge_mode";

    engine::Ref<engine::ui::Button> characterBtn, themeBtn;
    engine::Ref<engine::GameObject> popupSelectBg;
    engine::Ref<BasePopUp::SettingsDialog> popupSetting;

    void OnPlayModeMix();
    void OnPlayModeSolo();
    void OnPlayTikTokChallenge();
    void OnBtnThemeClick();
    void OnBtnCharacterClick();
    void ShowUIChageBgModeMix();
    void OnClickSetting();

  protected:
    void OnAwake() override;
    void OnStart() override;
};

}  // namespace BobzyMode
