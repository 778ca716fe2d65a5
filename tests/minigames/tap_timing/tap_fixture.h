#pragma once
// A headless core game (hub, level manager, menus, panels) whose ladder holds the templates under
// test, with helpers that drive a sweep to a known place and tap.
#include <functional>
#include <string>
#include <vector>

#include "core/core_game.h"
#include "core/global_config.h"
#include "minigames/tap_timing/move_loop.h"
#include "support/harness.h"

class TapFixture : public testing_support::EngineTest {
  protected:
    // Builds the game with these templates on the ladder (all easy, in order) and shows home; a
    // second call starts over in a fresh engine, so cases in a loop never share a game.
    void BuildWith(std::vector<engine::PrefabRef> templates);
    // The core Play road for ladder index `index`: the level is created behind its curtain.
    void PlayLevel(int index = 0);
    void WaitAppeared();

    LevelManager* lm() const { return core.levelManager.get(); }
    ManagerGame* hub() const { return core.hub.get(); }
    LevelController* level() const { return lm() ? lm()->lvlCurrObj.get() : nullptr; }
    MoveLoop* game() const;
    template <class T>
    T* gameAs() const {
        return dynamic_cast<T*>(game());
    }
    bool WinShown() const;
    bool LoseShown() const;
    bool AnyResultShown() const { return WinShown() || LoseShown(); }

    // A finger tap in the middle of the play area (never over the interface), and one on a menu
    // button. TapPlayAreaDown stops after the frame that saw the finger go down (it lifts on the
    // next one).
    void TapPlayArea();
    void TapPlayAreaDown();
    void TapInterface();
    engine::Vec2 InterfacePoint() const;

    // Plays until the check point is within / beyond `d` of the target; false on time-out.
    bool DriveUntilWithin(float d, float maxSeconds = 6);
    bool DriveUntilBeyond(float d, float maxSeconds = 6);
    // Stops the sweep and puts the swept object so that its check point lies `d` from the target
    // along the sweep's axis; returns the distance the game will measure.
    float PlaceAt(float d);

    // Seconds until pred() holds (stepping frames), or -1 after maxSeconds.
    float SecondsUntil(const std::function<bool()>& pred, float maxSeconds);

    // Saves the frame as a PNG in the test's temporary folder; returns the distinct colours seen.
    int Shot(const std::string& name);

    CoreGame core;
    engine::Ref<engine::Camera> camera;
    bool built_ = false;
};
