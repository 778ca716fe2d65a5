/*
 * Handles the back key for scenes and popups: a scene fades to its backScene if it has one, and a
 * popup gets a BackObj carrying its close action.
 */
#include "music_mode/screens/mode_scene_root.h"

#include "app/fade_load_scene.h"

using namespace engine;

void ModeSceneRoot::OnBaseBack() {
    if (backScene.empty()) return;
    FadeLoadScene::Fade(backScene, Color::Black(), backMultiplier);
}

void CloseWithBackKey(GameObject* popup, std::function<void()> close, float closeTime) {
    auto* back = popup->AddComponent<Karvex::BackObj>();
    back->timeAnimClose = closeTime;
    back->actionDoOff = std::move(close);
}
