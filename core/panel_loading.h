#pragma once
// The launch screen: loads "Game" behind a scripted bar and an animated "Loading" text, asks
// for the app-open ad near the end, shows the terms page until it has been accepted once, then
// opens the home screen once the game scene has started, and hides itself. Its waits count real
// time, so that the consent hold on game time does not stretch the launch.
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class PanelLoading : public engine::Component {
  public:
    static constexpr const char* kFirstOpenGamess = "FirstOpenGamess";
    static constexpr const char* kConfirmLoading = "ConfirmLoading";
    static constexpr const char* kGameScene = "Game";
    // The scripted launch: until the terms page (or the final wait) comes.
    static constexpr float kScriptSeconds = 10.5f;
    static constexpr float kAfterLoaded = 0.1f;

    engine::Ref<engine::ui::Image> _imgFillLoading;
    engine::Ref<engine::GameObject> termsAndPrivacy;
    engine::Ref<engine::ui::Button> btnContiue;
    engine::Ref<engine::ui::Text> _txtLoading;
    engine::Ref<engine::GameObject> contentObj;

    // The hand-over once the game scene has started: opens its home screen; false (with a log
    // line) when the scene has none.
    static bool OpenHomeScreen();
    // The panel's template under `parent` (the launch scene's canvas).
    static PanelLoading* Build(engine::Transform* parent);

    void OnClickedBtnContinueConfirmTR();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

  private:
    engine::Routine Loading();
    engine::Routine TextLoading();
    engine::Routine FinalWait();
    void FillTo(float amount, float seconds);
    bool finalWaitStarted_ = false;
};
