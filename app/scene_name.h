#pragma once
// The scenes the fade and the start-up loaders open by the name of the value.
#include <optional>
#include <string_view>

enum class SceneName {
    Splash = 0,
    Home = 1,
    Tutorial = 2,
    StageTutorial = 3,
    Start = 4,
    CharacterSelect = 5,
    ChallengeMode = 6,
    SelectLevelChallenge = 7,
    ThemeSelect = 8,
};

const char* SceneNameText(SceneName s);
std::optional<SceneName> SceneNameFrom(std::string_view name);
