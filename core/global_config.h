/*
 * Holds the flags through which screens, levels and input talk to each other without knowing one
 * another. Screens write them, the gates and the touch listener read them, and they keep their
 * value until someone resets them.
 */
#pragma once
// The run-time flags of the game (mode, pick, pause, leaving, settings) and the rating trigger.
#include <memory>

#include "core/level_types.h"
#include "foundation/singleton.h"

class BobzyData;
class PanelRating;

class GlobalConfig : public UIExample::Singleton<GlobalConfig> {
  public:
    std::shared_ptr<const ILevel> m_DataLevelEvent;
    std::shared_ptr<const ILevel> m_DataLevelNormal;
    std::shared_ptr<const BobzyData> m_DataBobzy;
    MODEGAME modeGame = MODEGAME::COREMODE;
    ::TypeMiniGame typeMiniGame = ::TypeMiniGame::Lv1;
    ::TypeStart TypeStart = ::TypeStart::ATHOME;
    bool IsCameraOn = false;
    bool isLoadedGame = false;
    bool isPressMiniGameFromHome = false;
    // Set by the loss panel while shown; presses on the game are ignored meanwhile.
    bool isPauseGame = false;
    // Leaving a level: the input gates close and stop the controller's tween.
    bool isOutingGame = false;
    bool isResetSound = false;
    bool IsShowInterWin = false;
    bool IsMiniGameHome = false;
    engine::Ref<engine::GameObject> noInternet;
    MODEPLAY ModePlay = MODEPLAY::TAPANDHOLD;
    bool isOpenSetting = false;
    // Filled by BuildCoreGame; may be empty, so test it before use.
    engine::Ref<::PanelRating> panelRating;

    static constexpr const char* kPlayTimesCallRateKey = "PlayTimesCallRateCurr";

    void SetGamePlay(MODEGAME mode, ::TypeMiniGame type);
    void OffSound();
    void CheckShowRate();

    MODEGAME ModeGame() const { return modeGame; }
    ::TypeMiniGame TypeMiniGame() const { return typeMiniGame; }
    ::PanelRating* PanelRating() const;
    // True for SUBMODE and Event, where a pick is replayed instead of the ladder level.
    bool IsListMode() const { return modeGame == MODEGAME::SUBMODE || modeGame == MODEGAME::Event; }

    int playTimesCallRate() const;
    void SetPlayTimesCallRate(int v);

    void Start() override;
};
