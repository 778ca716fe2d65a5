#pragma once
// Small start-up components: the splash loader that opens the build's second scene behind a
// stretching bar, the tap-to-start button that fades to "Home", and the holder of a loading
// view for the app-open ad.
#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "foundation/singleton.h"

class Init : public engine::Component {
  public:
    static constexpr float kFirstWait = 0.5f;
    static constexpr float kBarHeight = 0.38f;
    static constexpr float kFullWidth = 4;
    static constexpr float kStretchSeconds = 1;

    engine::Ref<engine::SpriteRenderer> sr;

    void Start() override;

  private:
    engine::Routine Load();
};

class StartScene : public engine::Component {
  public:
    static constexpr const char* kPlacement = "Btn_TapToStart";
    static constexpr float kFadeMultiplier = 0.5f;

    void LoadToHome();
};

class LoadingShowAOA : public SingletonMonoBehavier<LoadingShowAOA> {
  public:
    engine::Ref<engine::ui::Image> slider;
    engine::Ref<engine::GameObject> mainObj;
    bool isLoadingToShowAOA = false;
    bool _isShowMREC = false;

    bool CheckShow() const { return mainObj && mainObj->activeSelf(); }
};
