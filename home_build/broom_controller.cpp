/*
 * Answers two animation events: one plays the build sound and tells the panel to update the item
 * being cleaned, the other stops the sound and switches the broom object off.
 */
#include "home_build/broom_controller.h"

#include "app/sound_controller.h"
#include "engine/render/messages.h"
#include "home_build/panel_build_home.h"

using namespace engine;

void BroomController::Awake() {
    Messages::Register(this, kEventClean, [this] { Clean(); });
    Messages::Register(this, kEventHide, [this] { Hidle(); });
}

void BroomController::Clean() {
    SoundController::Ins()->PlayOneShot2(SoundType::SFX_Build, 1.0f);
    if (PanelBuildHome* panel = panelBuildHome.get()) panel->UpdateFurnitureClean();
}

void BroomController::Hidle() {
    SoundController::Ins()->StopSound();
    gameObject()->SetActive(false);
}
