/*
 * Shows a tutorial mask on a stage's first visits and remembers its end under a saved key. Both
 * classes use the same pair of functions: Start reads the flag, EndTuT writes it.
 */
#include "music_mode/tutorial/stage_masks.h"

#include "app/es3_key_manager.h"
#include "engine/storage/save_store.h"

using namespace engine;

namespace BobzyMode {

bool StartStageMask(Component* tut, GameObject* mask, const char* key) {
    const bool done = SaveStore::Load<bool>(key, false);
    // Once finished, the tutorial object switches itself off along with its mask.
    if (done) tut->gameObject()->SetActive(false);
    if (mask) mask->SetActive(!done);
    return !done;
}

void EndStageMask(Component* tut, GameObject* mask, const char* key) {
    tut->gameObject()->SetActive(false);
    if (mask) mask->SetActive(false);
    SaveStore::Save(key, true);
}

}  // namespace BobzyMode

using BobzyMode::EndStageMask;
using BobzyMode::StartStageMask;

void TUTStageMix::Start() {
    StartStageMask(this, ImageMask.get(), ES3KeyManager::KeyTuTMix);
}

void TUTStageMix::EndTuT() {
    EndStageMask(this, ImageMask.get(), ES3KeyManager::KeyTuTMix);
}

void TUTStageSolo::Start() {
    // The tray is locked only while the mask shows, so returning players can scroll; EndTuT
    // unlocks it.
    if (StartStageMask(this, ImageMask.get(), ES3KeyManager::KeyTuTSolo) && _scrollRect)
        _scrollRect->SetVertical(false);
}

void TUTStageSolo::EndTuT() {
    if (_scrollRect) _scrollRect->SetVertical(true);
    EndStageMask(this, ImageMask.get(), ES3KeyManager::KeyTuTSolo);
}
