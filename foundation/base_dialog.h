#pragma once
// Stacked dialogs: showing one scales its panel in and lifts its canvas above every other dialog
// that is showing; hiding scales it out. Both animate on unscaled time.
#include <functional>
#include <vector>

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace BasePopUp {

class BaseDialog : public engine::Component {
  public:
    // Every stacked dialog shown so far, the latest last; each dialog is listed once.
    static inline std::vector<engine::Ref<BaseDialog>> StackBox;

    std::function<void()> OnCloseBox;
    engine::Ref<engine::RectTransform> mainPanel;
    bool isAnim = true;
    std::function<void()> OnAppearDone;
    std::function<void()> actionCloseBase;
    bool isStack = true;
    engine::Ref<engine::Canvas> canvas;

    static constexpr float kAppearTime = 0.5f;
    static constexpr float kHideTime = 0.25f;

    void Awake() override;
    void Start() override {}
    // The sorting rule: one above the highest showing dialog.
    virtual void OnStart();
    virtual void ActionDoOff() {}
    virtual void DoAppear();
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override {}
    virtual void Show();
    virtual void Hide();
    void DestroyBox();

  private:
    void PushOnStack();
    int appearTween_ = 0;
    int hideTween_ = 0;
};

}  // namespace BasePopUp
