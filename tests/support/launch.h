#pragma once
// Starts the game as the executable does (services object, then "Boot", "Splash", "Game") for a
// returning player: consent known and the terms page accepted, so the launch ends on the home
// screen without a form to answer.
#include <filesystem>

#include "engine/engine.h"

namespace testing_support {

// Consent known from an earlier run (writes the data folder's sdk.json) and terms accepted.
void ReturningPlayer(const std::filesystem::path& dataDir);
// Registers the game, starts it and steps until the home screen shows, closing the app-open ad
// when it comes; false after maxSeconds.
bool LaunchToHome(engine::Engine& eng, float maxSeconds = 20, float dt = 1.0f / 30.0f);

}  // namespace testing_support
