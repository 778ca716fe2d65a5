#pragma once
// The level ladder, the spawner of level instances and the one-second countdown.
#include <functional>
#include <string>
#include <vector>

#include "core/level_controller.h"

class MenuGame;
class MenuMiniGame;

class LevelManager : public engine::Component {
  public:
    std::vector<engine::PrefabRef> lvlDataEasy, lvlDataNormal, lvlDataHard;
    std::vector<engine::PrefabRef> lvHalloween;
    std::vector<engine::PrefabRef> lvSpecials;
    engine::Ref<LevelController> lvlCurrObj;
    engine::Ref<engine::Transform> containLevel;
    engine::Ref<::MenuGame> menuGame;
    engine::Ref<::MenuMiniGame> menuMiniGame;
    float timeGame = 0;
    int typeDifficultyCur = 0;
    int difficultyCurMax = 3;
    TypeMiniGame typeMiniGameDoing = TypeMiniGame::Lv1;
    bool isCheatTime = false;
    std::function<void()> callNextStep;
    std::vector<engine::PrefabRef> lvlFullSort;
    int lvCurr = 0;

    static constexpr const char* kLevelPlayingKey = "LevelPlaying";
    static constexpr const char* kCountDownInvoke = "CountDownTime";
    static constexpr const char* kLevelEventPrefix = "Level_";  // + the mini-game's number

    int lvlCur() const;
    void SetLvlCur(int v);
    int TotalLevel() const {
        return int(lvlDataEasy.size() + lvlDataNormal.size() + lvlDataHard.size());
    }
    float TimeGame() const { return timeGame; }
    ::MenuGame* MenuGame() const;

    void InitLvlFollowIndex(bool isWin, bool isMiniGame);
    void ResetAndStartAgain() { InitLvlFollowIndex(false, false); }
    // False (logged, nothing torn down) when no template plays `lv`.
    bool PlayMiniGameSelect(TypeMiniGame lv);
    bool PlayGameHallowinSelect(TypeMiniGame lv);
    // The template a list or event pick plays; null when there is none.
    engine::PrefabRef FindMiniGame(TypeMiniGame lv) const;
    engine::PrefabRef FindEventGame(TypeMiniGame lv) const;
    void SkipLevel();
    void SkipMiniGame();
    void SetTimeGame(float t);
    void RunCountDown();
    void StopExitMiniGame();
    void ResetGame();
    void SetUpUIGameDeActive();
    void DestroyLvlCurr();
    void SetUpUIGame(bool isActiveCam);

    // "{0:D2}:{1:D2}" of whole minutes and seconds; negative times show as 00:00.
    static std::string FormatTime(float seconds);
    // Index into the ladder for a saved counter: wrapped, never negative; -1 for an empty ladder.
    static int WrapIndex(int counter, int total);

    void Awake() override;
    void Start() override;

  private:
    void CountDownTime();
    void ForgetLevelActions();
    // Destroys the level played and lets its template's copy go.
    void LeaveLvlCurr();
    void StopGame();
    void SetUpMiniGameNew();
    void SpawnMiniGame(const engine::PrefabRef& lvSpawn);
    bool CreateInstance(const engine::PrefabRef& prefab);
    void ShowTimeOnMenus();
    void BuildLadder();

    engine::PrefabRef lvlCurrTemplate_;  // what lvlCurrObj was built from
};
