#pragma once
// The home screen: Play for the core ladder, the mini-game list and event buttons, home building
// with its warning dot and the ticket count, the settings, and a row of mini-game tiles with
// native-ad tiles between them.
#include <functional>
#include <memory>
#include <vector>

#include "core/level_types.h"
#include "core/state_animator.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "foundation/game_unit.h"

class UIElementMiniGame;

class HomePanel : public engine::Component {
  public:
    engine::Ref<engine::ui::Text> txtStiker;
    engine::Ref<engine::ui::Button> btnMiniGame, btnPlay, btnBuild, btnSetting, btnModeHalloween;
    engine::Ref<StateAnimator> anim;
    TypeMiniGame typeMiniGameCurr = TypeMiniGame::Lv1;
    bool isOnClicked = false;
    engine::Ref<engine::RectTransform> rectListGame;
    std::shared_ptr<const ILevel> lvsData;
    std::vector<engine::Ref<UIElementMiniGame>> miniGameList;
    engine::Ref<engine::Transform> tfContain;
    engine::Ref<engine::Component> panelBuildHome;  // an IPanelBuildHome
    engine::Ref<engine::GameObject> iconWarringBuild;
    engine::PrefabRef nativeAds;  // the native-ad tile
    std::vector<engine::Ref<GameUnit>> listNativeAds;
    std::function<void()> callAnimDone;
    bool isPressMinGame = false;

    static constexpr const char* kEventAppearedKey = "EventAppeared";
    static constexpr const char* kStateClose = "Outro_HomePanel";
    static constexpr const char* kClickEvent = "click_btn_halloweenmode";

    void ClosePanelAnim(float timeAnim, float delayCallAction, std::function<void()> callBack);

    void OnClickedBtnPlay();
    void OnClickedBtnMiniGame();
    void OnClickedBtnModeHalloween();
    void OnClickedBtnBuild();
    void OnClickedBtnSetting();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    static HomePanel* Build(engine::Transform* parent);

  private:
    void BuildTiles();
    void ReturnTiles();
    engine::Routine HideAfter(float seconds);
    engine::Routine CallAfter(float seconds);
};

// The hint hand on the event button, shown once after the first level.
class NewEventAnim : public engine::Component {
  public:
    engine::Ref<engine::GameObject> handClick;
    void OnEnable() override;
};
