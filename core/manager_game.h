#pragma once
// The panel hub of the game scene: routes every level result and panel switch.
#include <functional>

#include "core/level_types.h"
#include "foundation/singleton.h"

class ProcessLevel;
class UIMiniGame;
class ModePlaySelect;
class GameLose;
class GameWin;
class PanelCompleteMiniGame;
class TakePhoto;
class HomePanel;
class LevelManager;
class GetAudioInput;
namespace engine {
class CanvasGroup;
class Canvas;
}  // namespace engine

// The home-building panel seen from the core flow (it lives in a later subsystem).
class IPanelBuildHome {
  public:
    virtual ~IPanelBuildHome() = default;
    virtual void SetUpRooms() = 0;
    // A cleaning is affordable: the build buttons show their warning dot.
    virtual bool CheckShowIconWarning() = 0;
    virtual void LockClickRoom(bool locked) = 0;
};

class ManagerGame : public UIExample::Singleton<ManagerGame> {
  public:
    engine::Ref<::ProcessLevel> processLevel;
    engine::Ref<engine::Component> panelBuildHome;  // an IPanelBuildHome
    engine::Ref<UIMiniGame> panelListGame;
    engine::Ref<ModePlaySelect> panelModePlay;  // adopted by the screen manager when first opened
    engine::Ref<::GameLose> panelLose;
    engine::Ref<::GameWin> panelWin;
    engine::Ref<PanelCompleteMiniGame> panelWinCamera;
    engine::Ref<::TakePhoto> takePhoto;
    engine::Ref<::HomePanel> homePanel;
    engine::Ref<::LevelManager> levelManager;
    engine::Ref<engine::CanvasGroup> canvasGamePanel;
    std::function<void(bool)> OnCamAction;
    engine::Ref<engine::Canvas> canvasRoot;
    engine::Ref<GetAudioInput> AudioInput;
    std::function<void()> callBack;

    static constexpr const char* kStartTutBuildKey = "StartTUTBuild";
    static constexpr const char* kDelayCallInvoke = "DelayCall";

    UIMiniGame* PanelListGame() const;
    ::GameLose* Lose() const;
    ::GameWin* PanelWin() const;
    PanelCompleteMiniGame* PanelWinCamera() const;
    ::TakePhoto* TakePhoto() const;
    ::HomePanel* HomePanel() const;
    ::LevelManager* LevelManager() const;
    // The scene hub's level manager, without creating a hub when the scene has none.
    static ::LevelManager* ExistingLevelManager();
    engine::CanvasGroup* CanvasGamePanel() const;
    engine::Canvas* CanvasRoot() const;
    IPanelBuildHome* PanelBuildHome() const {
        return dynamic_cast<IPanelBuildHome*>(panelBuildHome.get());
    }

    void ActivePanel(TYPEPANEL type, bool isActive, float timeDelay);
    engine::GameObject* GetPanel(TYPEPANEL type);
    void PanelCloseDirectly(TYPEPANEL type);
    void DelayCall();
    void SetProcessLevel(int process);

    void Awake() override;
    void Start() override;

  private:
    uint64_t lastAdvancedLevel_ = 0;  // the level instance whose final win advanced the ladder
};
