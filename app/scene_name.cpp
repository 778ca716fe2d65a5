/*
 * Converts scene values to their texts and back through one table.
 */
#include "app/scene_name.h"

#include <array>

namespace {
// Indexed by enum value, so order matters: ChallengeMode = 6 reads the seventh text.
constexpr std::array<const char*, 9> kNames = {"Splash",        "Home",
                                               "Tutorial",      "StageTutorial",
                                               "Start",         "CharacterSelect",
                                               "ChallengeMode", "SelectLevelChallenge",
                                               "ThemeSelect"};
}  // namespace

const char* SceneNameText(SceneName s) {
    // A negative value becomes a huge index and also gives the empty text.
    size_t i = size_t(s);
    return i < kNames.size() ? kNames[i] : "";
}

std::optional<SceneName> SceneNameFrom(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) return SceneName(i);
    return std::nullopt;
}
