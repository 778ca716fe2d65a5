#pragma once
// Home building's room panel as the core flow sees it: it records every lock and unlock.
#include <vector>

#include "core/manager_game.h"
#include "engine/engine.h"

class RoomsProbe : public engine::Component, public IPanelBuildHome {
  public:
    std::vector<bool> locks;
    void SetUpRooms() override {}
    bool CheckShowIconWarning() override { return false; }
    void LockClickRoom(bool locked) override { locks.push_back(locked); }
};
