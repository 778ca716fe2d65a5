#pragma once
// A tile of a mini-game list (the home screen's row and the list screen): its picture and badge;
// a press starts its mini-game.
#include <vector>

#include "core/level_types.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/game_unit.h"

class UIElementMiniGame : public GameUnit {
  public:
    engine::SpritePtr previewMiniGameUnlock;
    ::TypeMiniGame typeMiniGame = ::TypeMiniGame::Lv1;
    engine::Ref<engine::ui::Button> btnSelf;
    engine::Ref<engine::ui::Image> imageMinigame;
    bool IsAtHome = false;
    MODEGAME Mode = MODEGAME::SUBMODE;
    bool isHaveModeVoice = false;
    engine::Ref<engine::GameObject> newObj, HotObj;
    ::TypeRareLevel typeRareLevel = ::TypeRareLevel::Normal;
    bool ignoreHotNew = true;

    ::TypeMiniGame TypeMiniGame() const { return typeMiniGame; }
    void OnInit(const InfoLevel& infoLevel, const ILevel& data, bool isAtHome, bool ignoreHotNew);
    void OnClickedBtnSelf();

    void Awake() override;
    void OnEnable() override;
    void Start() override;

    // The tile template (pool kind UIMiniGame).
    static engine::PrefabRef Template();

    // Starts a pick of `type` as a home or list tile would; false when nothing plays it.
    static bool StartPick(::TypeMiniGame type, MODEGAME mode, bool atHome);

  private:
    static bool CanPlay(::TypeMiniGame type, MODEGAME mode);
    void StartLevel();
    void ShowIcon();
    bool pressed_ = false;  // a press already started the tile's level
};

// Returns a list's tiles and ad cells to their pools and empties both lists.
void ReturnListTiles(std::vector<engine::Ref<UIElementMiniGame>>& tiles,
                     std::vector<engine::Ref<GameUnit>>& ads);
