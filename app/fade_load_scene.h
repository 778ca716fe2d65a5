#pragma once
// Scene changes behind a full-screen colour: cover, load the scene in place of the current one,
// run the caller's action, then clear once the new scene has loaded. One fade at a time; the
// fade counts real time so that it also runs while game time is held at zero.
#include <functional>
#include <string>

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

class FadeLoadScene {
  public:
    static constexpr const char* kAlreadyFading = "Already Fading";
    static constexpr const char* kFaderName = "Fader";
    static constexpr int kSortingOrder = 10000;

    static inline bool areWeFading = false;

    // A scene the build does not hold is refused with an error line; nothing is latched.
    static void Fade(const std::string& scene, engine::Color col, float multiplier,
                     std::function<void()> actionComplete = nullptr);
    static void DoneFading() { areWeFading = false; }
};

class Fader : public engine::Component {
  public:
    static constexpr const char* kFadedIn =
        "Your scene has been loaded , and fading in has just ended";
    static constexpr const char* kMissing = "Something is missing please reimport the package.";

    bool start = false;
    float fadeDamp = 1;
    std::string fadeScene;
    float alpha = 0;
    engine::Color fadeColor = engine::Color::Black();
    bool isFadeIn = false;
    engine::Ref<engine::CanvasGroup> myCanvas;
    engine::Ref<engine::ui::Image> bg;
    float lastTime = 0;
    bool startedLoading = false;

    void InitiateFader(std::function<void()> actionComplete);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    engine::Routine FadeIt(std::function<void()> actionComplete);
    int sceneLoadedId_ = -1;
    bool doneFading_ = false;
};
