#pragma once
// The root of every level template: its steps, play time, time-out rule, curtain and run state.
#include <functional>
#include <vector>

#include "core/level_types.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/ease.h"

class ManagerGame;

class LevelController : public engine::Component {
  public:
    std::vector<AttributeDifficultyLevel> difficultyLevel;
    ::TypeMiniGame typeMiniGame = ::TypeMiniGame::Lv1;
    float timePlay = 30;
    float timeDelayLoseOverTime = 1.3f;
    bool isOverTime = false;
    float duringFade = 0.5f;
    engine::Ease easeFade = engine::Ease::InOutQuad;
    bool IsCountDownOverWin = false;
    std::function<void()> callBackOverTime;
    bool isActiveCam = true;
    bool isIconPreviewCamera = true;
    engine::SpritePtr SprIcon;
    bool isGameDone = false;
    bool isGameRun = false;
    bool isGameAppeared = false;
    engine::Ref<engine::SpriteRenderer> spriteAnimBG;
    engine::Ref<::ManagerGame> managerGame;

    // Upward calls into later subsystems, registered by them (the tower camera, the cheat panel).
    static inline std::function<void()> onAnyLevelDisabled;
    static inline std::function<void()> onAnyLevelEnabled;

    bool IsGameDone() const { return isGameDone; }
    void SetIsGameDone(bool v);
    bool IsOverTime() const { return isOverTime; }
    void SetIsOverTime(bool v);
    int StepCount() const { return int(difficultyLevel.size()); }

    void GameWinOverTime();
    void GameLoseOverTime();
    void DisAppear();

    void OnEnable() override;
    void OnDisable() override;

  private:
    void Appear();
};
