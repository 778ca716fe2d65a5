#pragma once
// Stand-in for the social SDK: start-up and app activation only. The application id is a
// setting ("social.app_id"); without one the start reports failure.
#include <functional>

namespace engine::sdk {

class Social {
  public:
    static bool IsInitialized();
    // onInitComplete runs on the main thread once the start is over (check IsInitialized);
    // onHideGame(shown) when the SDK's own screens hide or show the game again.
    static void Init(std::function<void()> onInitComplete,
                     std::function<void(bool isGameShown)> onHideGame);
    static void ActivateApp();
    static void Reset();  // see Sdk::Reset
};

class SocialScript {
  public:
    static void SetInitFails(bool fails);
    // As if the SDK's own screen came up (shown = false) or went away (shown = true).
    static void HideGame(bool shown);
};

}  // namespace engine::sdk
