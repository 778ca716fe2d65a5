#pragma once
// The base of the music mode's panels and popups.
#include "engine/engine.h"

class BasePanel : public engine::Component {
  public:
    void Awake() override { OnAwake(); }
    void Start() override { OnStart(); }
    virtual void Show() { gameObject()->SetActive(true); }
    virtual void Hide() { gameObject()->SetActive(false); }
    virtual bool IsShowing() const { return gameObject()->activeInHierarchy(); }

  protected:
    virtual void OnAwake() {}
    virtual void OnStart() {}
};
