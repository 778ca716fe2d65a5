/*
 * Shows a hint hand until DoneTut saves the flag that stops CheckTut from showing it again.
 */
#include "core/tut_controller.h"

#include "engine/storage/save_store.h"

void TutController::CheckTut() {
    if (!engine::SaveStore::Load<bool>(kTutDoneKey, false) && handTapPlay)
        handTapPlay->SetActive(true);
}

void TutController::DoneTut() {
    engine::SaveStore::Save<bool>(kTutDoneKey, true);
    if (handTapPlay) handTapPlay->SetActive(false);
}
