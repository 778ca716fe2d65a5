#include "core/ui_element_mini_game.h"

#include "core/global_config.h"
#include "core/level_manager.h"
#include "core/manager_game.h"
#include "core/mode_play_select.h"
#include "core/panel_actions.h"
#include "core/ui_kit.h"
#include "core/ui_mini_game.h"
#include "foundation/simple_pool.h"
#include "services/analytics_manager.h"

using namespace engine;

void UIElementMiniGame::Awake() {
    if (btnSelf) btnSelf->onClick.AddListener(this, &UIElementMiniGame::OnClickedBtnSelf);
}

void UIElementMiniGame::OnEnable() {
    pressed_ = false;
}

void UIElementMiniGame::Start() {
    if (btnSelf) btnSelf->SetInteractable(true);
    ShowIcon();
}

void UIElementMiniGame::ShowIcon() {
    if (imageMinigame && previewMiniGameUnlock) imageMinigame->SetSprite(previewMiniGameUnlock);
}

void UIElementMiniGame::OnInit(const InfoLevel& infoLevel, const ILevel& data, bool isAtHome,
                               bool ignore) {
    // A plain card where the entry has no picture.
    previewMiniGameUnlock = infoLevel.iconLevel ? infoLevel.iconLevel
                                                : ui_kit::RoundedSprite(ui_kit::palette::kGrey, 220,
                                                                        250, 0.22f, Color::White());
    typeMiniGame = infoLevel.TypeMiniGame;
    isHaveModeVoice = infoLevel.IsHaveModeVoice;
    typeRareLevel = ignore ? ::TypeRareLevel::Normal : infoLevel.TypeRareLevel;
    Mode = data.Mode;
    IsAtHome = isAtHome;
    ignoreHotNew = ignore;
    ShowIcon();
    if (newObj) newObj->SetActive(typeRareLevel == ::TypeRareLevel::New);
    if (HotObj) HotObj->SetActive(typeRareLevel == ::TypeRareLevel::Hot);
}

void UIElementMiniGame::OnClickedBtnSelf() {
    // A second tap while the first one's level starts would start it twice; a list that is
    // closing has already let its pick go.
    if (pressed_) return;
    if (!IsAtHome)
        if (ManagerGame* hub = ManagerGame::Existing())
            if (UIMiniGame* list = hub->PanelListGame(); list && list->IsClosing()) return;
    pressed_ = true;
    GlobalConfig* gc = GlobalConfig::Ins();
    gc->OffSound();
    panel_actions::TapSound();
    gc->isOutingGame = false;
    if (!isHaveModeVoice) {
        StartLevel();
        return;
    }
    if (!CanPlay(typeMiniGame, Mode)) {
        pressed_ = false;
        return;
    }
    ManagerGame* hub = ManagerGame::Ins();
    ModePlaySelect* choice = ModePlaySelect::OpenChoice(hub);
    if (!choice) {
        Log::Error("UIElementMiniGame: no play-mode choice in the scene, touch play starts");
        StartLevel();
        return;
    }
    if (IsAtHome) {
        gc->TypeStart = TypeStart::ATHOME;
        hub->ActivePanel(TYPEPANEL::HomePanel, false, 0);
    } else {
        if (UIMiniGame* list = hub->PanelListGame()) list->Close(0.25f);
        gc->TypeStart = TypeStart::PANELMINIFGAME;
    }
    if (choice->iconLevel && previewMiniGameUnlock)
        choice->iconLevel->SetSprite(previewMiniGameUnlock);
    // The tile goes back to its pool before the choice is made: the pick is kept by value.
    choice->CallBack = [type = typeMiniGame, mode = Mode, atHome = IsAtHome] {
        StartPick(type, mode, atHome);
    };
}

void UIElementMiniGame::StartLevel() {
    if (!StartPick(typeMiniGame, Mode, IsAtHome)) pressed_ = false;
}

bool UIElementMiniGame::CanPlay(::TypeMiniGame type, MODEGAME mode) {
    LevelManager* lm = ManagerGame::ExistingLevelManager();
    // Nothing is hidden before the pick is known to play: a missing template keeps this screen.
    if (lm && (mode == MODEGAME::Event ? lm->FindEventGame(type) : lm->FindMiniGame(type)))
        return true;
    Log::Errorf("UIElementMiniGame: no level plays ", TypeMiniGameName(type), ", the screen stays");
    return false;
}

bool UIElementMiniGame::StartPick(::TypeMiniGame type, MODEGAME mode, bool atHome) {
    GlobalConfig* gc = GlobalConfig::Ins();
    ManagerGame* hub = ManagerGame::Ins();
    const bool event = mode == MODEGAME::Event;
    LevelManager* lm = hub->levelManager.get();
    if (!CanPlay(type, mode)) return false;
    AnalyticsManager::LogEvent(std::string(event ? "Click_mode_halloween_" : "Click_minigame_") +
                               TypeMiniGameName(type));
    if (event) gc->SetGamePlay(MODEGAME::Event, type);
    // Where the pick started; hiding the home screen returns this tile to its pool.
    if (atHome) {
        gc->TypeStart = TypeStart::ATHOME;
        gc->IsMiniGameHome = true;
        hub->ActivePanel(TYPEPANEL::HomePanel, false, 0);
    } else {
        gc->TypeStart = TypeStart::PANELMINIFGAME;
        if (UIMiniGame* list = hub->PanelListGame()) list->Close(0.5f);
    }
    if (event) {
        lm->PlayGameHallowinSelect(type);
    } else {
        gc->SetGamePlay(MODEGAME::SUBMODE, type);
        lm->PlayMiniGameSelect(type);
    }
    gc->isPauseGame = false;
    return true;
}

void ReturnListTiles(std::vector<Ref<UIElementMiniGame>>& tiles, std::vector<Ref<GameUnit>>& ads) {
    for (auto& ad : ads)
        if (ad) SimplePool::Despawn(ad.get());
    for (auto& tile : tiles)
        if (tile) SimplePool::Despawn(tile.get());
    ads.clear();
    tiles.clear();
}
