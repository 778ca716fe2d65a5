#pragma once
// The info box of a tapped item (its name, its price and the pay button) and the clamp that keeps
// it on screen.
#include <string>

#include "engine/engine.h"
#include "engine/render/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

class PanelBuildHome;

class BoxInfoFurniture : public engine::Component {
  public:
    static constexpr const char* kStateHide = "HidelBox";
    static constexpr const char* kEventOutTro = "EventOutTro";

    engine::Ref<engine::ui::Text> tmprName, tmprPrice;
    engine::Color colorWarning = engine::Color::Hex("#E5383B");
    engine::Color colorDefalut = engine::Color::Hex("#2D2A4A");
    engine::Ref<::PanelBuildHome> PanelBuildHome;
    engine::Ref<engine::ui::Button> bttn;  // pay
    bool isNotEnoughMoney = false;
    engine::Ref<engine::Animator> animation;

    void SetUp(const std::string& strName, const std::string& strPrice, bool _isNotEnoughMoney);
    // The pay button: disabled as it pays, so a second tap cannot pay twice.
    void Click();
    void AnimOutTro();
    void EventOutTro();

    void Awake() override;
    void Update() override;

  private:
    // The box opens under the finger that tapped the item: its button waits for that finger to
    // lift, or the same tap would pay.
    bool armOnRelease_ = false;
};

class KeepUIInScreen : public engine::Component {
  public:
    engine::Ref<engine::RectTransform> rectTransform, parentRect;
    float boxWidth = 330;

    // Pulls the box inside its parent; a parent smaller than the box centres it on that axis.
    void Check();
    void Start() override;

  private:
    void Take();
};
