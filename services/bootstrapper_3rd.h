#pragma once
// Creates the services object from its template before the first scene is loaded, and keeps
// it across every scene change. A second call finds it and does nothing.
#include "engine/engine.h"

class Bootstrapper3rd {
  public:
    static engine::GameObject* Execute();
};
