/*
 * Fills a list tile from a level entry and turns a tap on it into a running mini-game. Awake wires
 * the button, OnInit copies the entry's data and sets the picture and badges, and OnClickedBtnSelf
 * hands over to StartLevel, which checks that a level can play the pick before it hides the screen
 * the tap came from. The pressed_ flag blocks repeat taps until the tile is enabled again or the
 * start is refused.
 */
#include "core/ui_element_mini_game.h"

#include "core/global_config.h"
#include "core/level_manager.h"
#include "core/manager_game.h"
#include "core/panel_actions.h"
#include "core/ui_kit.h"
#include "core/ui_mini_game.h"
#include "services/analytics_manager.h"

using namespace engine;

void UIElementMiniGame::Awake() {
    if (btnSelf) btnSelf->onClick.AddListener(this, &UIElementMiniGame::OnClickedBtnSelf);
}

void UIElementMiniGame::OnEnable() {
    // OnInit leaves this flag alone, so a tile that comes back from the pool takes taps again
    // because of this reset.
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
    // With ignore set the entry counts as Normal, so both badges go off below even for a New or
    // Hot one.
    typeRareLevel = ignore ? ::TypeRareLevel::Normal : infoLevel.TypeRareLevel;
    Mode = data.Mode;
    IsAtHome = isAtHome;
    ignoreHotNew = ignore;
    ShowIcon();
    if (newObj) newObj->SetActive(typeRareLevel == ::TypeRareLevel::New);
    if (HotObj) HotObj->SetActive(typeRareLevel == ::TypeRareLevel::Hot);
}

void UIElementMiniGame::OnClickedBtnSelf() {
    // A second tap while the first one's level starts would start it twice.
    if (pressed_) return;
    pressed_ = true;
    GlobalConfig* gc = GlobalConfig::Ins();
    gc->OffSound();
    panel_actions::TapSound();
    gc->isOutingGame = false;
    if (isHaveModeVoice)
        Log::Info(
            "UIElementMiniGame: the touch-or-voice choice is not in the game yet, touch play "
            "starts");
    StartLevel();
}

void UIElementMiniGame::StartLevel() {
    GlobalConfig* gc = GlobalConfig::Ins();
    ManagerGame* hub = ManagerGame::Ins();
    // The pick is copied to locals first: once the screen is hidden this tile may be back in its
    // pool, and its fields no longer belong to this tap.
    const ::TypeMiniGame type = typeMiniGame;
    const bool event = Mode == MODEGAME::Event;
    const bool atHome = IsAtHome;
    LevelManager* lm = hub->levelManager.get();
    // Nothing is hidden before the pick is known to play: a missing template keeps this screen.
    if (!lm || !(event ? lm->FindEventGame(type) : lm->FindMiniGame(type))) {
        Log::Errorf("UIElementMiniGame: no level plays ", TypeMiniGameName(type),
                    ", the screen stays");
        // The tile stays enabled here, so OnEnable will not clear the flag; without this line it
        // would ignore every later tap.
        pressed_ = false;
        return;
    }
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
        if (UIMiniGame* list = hub->PanelListGame()) list->gameObject()->SetActive(false);
    }
    if (event) {
        lm->PlayGameHallowinSelect(type);
    } else {
        gc->SetGamePlay(MODEGAME::SUBMODE, type);
        lm->PlayMiniGameSelect(type);
    }
    gc->isPauseGame = false;
}
