#pragma once
// The back-key scene root: popups that can be closed by the back key register on one stack while
// they show; the key closes the one on top, or with none up runs the scene's own back action.
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/render/animation.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"

namespace Karvex {

class BackObj;

class BaseScene : public engine::Component {
  public:
    static constexpr const char* keyScene = "PrevOf";
    static constexpr const char* kStartLog = "Start Scene : <color=yellow>";
    static constexpr const char* kNoPrevScene = "BaseScene: no previous scene recorded for ";
    static constexpr int BASE_INDEX_LAYER = 10;

    // The popups showing, the last on top; each at most once.
    static inline std::vector<engine::Ref<BackObj>> _backObjs;
    static inline std::vector<engine::Ref<BackObj>> _openStack;
    static inline std::function<void()> actionStackEmty;
    bool isLockEscape = false;

    // Puts a popup on top (moving it there when it is already listed).
    static void AddNewBackObj(BackObj* obj);
    // Takes that popup's own entry off the stack, wherever it is.
    static void Remove(BackObj* obj);
    static void OnStackEmpty();
    static void SettingOderLayerPopup() {}
    // The popup the back key would close, or null.
    static BackObj* Top();

    std::string PrevScene() const;
    // Loads the recorded previous scene; with none recorded (or one the build lacks) it stays.
    void LoadPrevScene();
    virtual void ProcessBackBtn();
    virtual void OnBaseBack() {}

    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Start() override;
    void OnEnable() override;

  private:
    static void Prune();
    void LogStart() const;
};

class BackObj : public engine::Component {
  public:
    static constexpr const char* SHOW_STRING = "Show";
    static constexpr const char* HIDE_STRING = "Hide";

    engine::Ref<engine::ui::Button> closeBtn;
    engine::Ref<engine::Animation> animPopUp;
    engine::AnimationClipPtr popUpShow, popUpHide;
    std::function<void()> delegateOnThisPopUpShow, delegateOnThisPopUpHide;
    std::vector<std::string> nameClips;
    bool allowBack = true;
    float timeAnimClose = 0;
    std::function<void()> actionDoOff;
    bool isDoOffed = false;
    bool isPopup = false;
    engine::Ref<engine::Canvas> popupCanvas;
    int IDLayerIndexPopup = 0, indexSortingLayerPopup = 0;
    std::function<void()> actionChangeLayer;

    // Closes with the hide clip, deactivating after timeAnimClose real seconds.
    void DoOff();
    void DoOffNotDelay();
    void ShowStack();
    void PlayAnim(const std::string& clipName);
    float getHideLenght() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Routine Closing();
    int closeListener_ = -1;
};

}  // namespace Karvex
