#pragma once
// The base of the music mode's panels and popups: shown and hidden with their object.
#include "engine/engine.h"

class BasePanel : public engine::Component {
  public:
    virtual void Show() { gameObject()->SetActive(true); }
    virtual void Hide() { gameObject()->SetActive(false); }
    virtual bool IsShowing() const { return gameObject()->activeInHierarchy(); }
};
