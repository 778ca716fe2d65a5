#pragma once
// The mini-game list screen: every entry of the normal list (the event list in the event mode) as
// a grid of tiles with native-ad cells between them. Game time stands still while it is open.
#include <memory>
#include <vector>

#include "core/level_types.h"
#include "core/state_animator.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "foundation/game_unit.h"
#include "foundation/ui_canvas.h"

class UIElementMiniGame;

class UIMiniGame : public UICanvas {
  public:
    engine::Ref<engine::ui::Button> btnClose;
    std::vector<engine::Ref<UIElementMiniGame>> miniGameList;
    engine::Ref<engine::Transform> tfContainHalloween, tfContainNormal;
    engine::Ref<engine::ui::ScrollRect> scrollRect;
    bool isOnClicked = false;
    engine::Ref<engine::GameObject> objListMinigame, objListHalloween;
    std::shared_ptr<const ILevel> lvsData;
    engine::PrefabRef nativeAds;  // the native-ad cell
    std::vector<engine::Ref<GameUnit>> listNativeAds;
    engine::Ref<StateAnimator> anim;

    static constexpr const char* kStateClose = "Outro_Minigame";
    // An ad cell stands before every tile whose index is a positive multiple of this.
    static constexpr size_t kAdEvery = 4;
    // Canvas units between the screen's bottom and the grid's view, and between the ad zone's
    // top and the view while the zone shows.
    static constexpr const char* kPauseHolder = "UIMiniGame";
    static constexpr float kViewBottom = 180;
    static constexpr float kAboveZone = 20;

    void Close(float delayTime) override;
    void OnClickedBtnClose();
    // Closing has begun: the tiles take no more taps.
    bool IsClosing() const { return closing_; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

    static UIMiniGame* Build(engine::Transform* parent);

  private:
    void BuildGrid();
    void ReturnTiles();
    void GiveTimeBack();
    void FitViewAboveAdZone();
    bool frozeTime_ = false;  // this screen set game time to 0 and owes it back
    bool closing_ = false;
};
