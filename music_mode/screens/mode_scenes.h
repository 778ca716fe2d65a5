#pragma once
// The music mode's scene changes: every one behind the opaque black fade.
#include <functional>
#include <string>

#include "app/scene_name.h"

namespace mode_scenes {
// At multiplier 1 unless told.
void Go(SceneName scene, float multiplier = 1);
// An interstitial under capping (the native panel after it); done runs once the flow is over, at
// once when there are no ads.
void Interstitial(const std::string& placement, std::function<void()> done);
}  // namespace mode_scenes
