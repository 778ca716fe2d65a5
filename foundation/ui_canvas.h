#pragma once
// Base of every screen the screen manager opens by class.
#include "engine/engine.h"
#include "engine/render/animator.h"
#include "engine/ui/rect_transform.h"

class UICanvas : public engine::Component {
  public:
    bool IsDestroyOnClose = false;
    engine::Ref<engine::RectTransform> m_RectTransform;
    engine::Ref<engine::Animator> m_Animator;
    float m_OffsetY = 0;

    // Lists the screen on the manager's back list and registers its back action (once each).
    virtual void Setup();
    virtual void BackKey() {}
    virtual void Open();
    virtual void CloseDirectly();
    // CloseDirectly after delayTime seconds of game time.
    virtual void Close(float delayTime);

    void Start() override {}
    void OnInit() {}

    static constexpr const char* kCloseCall = "CloseDirectly";
};
