#pragma once
// The base of the mini-game controllers: start, input gate, win, loss and time-out.
#include <functional>
#include <vector>

#include "core/level_controller.h"

class IGamePrepare : public engine::Component {
  public:
    engine::Ref<::LevelController> levelController;
    engine::Color colorComplete = engine::Color(0.6f, 0.6f, 0.6f, 1);
    std::vector<engine::Ref<engine::SpriteRenderer>> objChangeColor;
    bool isCallOverTime = false;
    std::function<void()> callBackOverTime;

    ::LevelController* LevelController() const { return levelController.get(); }

    // Runs on the controller's first frame.
    void Start() override;
    virtual void DelayChangeColor();
    virtual void GameWin(float timeShowWin);
    virtual void GameLose(float timeShowLose);
    virtual void ActionGameOverTime(std::function<void()> callback);

    // Waits for the level to run and its curtain to go, then calls `call`.
    engine::Routine IWaitGameRun(std::function<void()> call);

    // The input gate: true means the input is to be ignored.
    bool GameNotReady();
    bool GameNotReadyNotOverLayUI();

    static constexpr const char* kDelayChangeColor = "DelayChangeColor";

  private:
    bool GateCommon();
};
