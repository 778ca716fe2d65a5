#include "music_mode/tutorial/stage_masks.h"

#include "app/es3_key_manager.h"
#include "engine/storage/save_store.h"

using namespace engine;

namespace {
void ShowMask(const Ref<GameObject>& mask, bool on) {
    if (mask) mask->SetActive(on);
}
}  // namespace

void TUTStageMix::Start() {
    if (SaveStore::Load<bool>(ES3KeyManager::KeyTuTMix, false)) {
        gameObject()->SetActive(false);
        ShowMask(ImageMask, false);
        return;
    }
    ShowMask(ImageMask, true);
}

void TUTStageMix::EndTuT() {
    gameObject()->SetActive(false);
    ShowMask(ImageMask, false);
    SaveStore::Save(ES3KeyManager::KeyTuTMix, true);
}

void TUTStageSolo::Start() {
    if (SaveStore::Load<bool>(ES3KeyManager::KeyTuTSolo, false)) {
        gameObject()->SetActive(false);
        ShowMask(ImageMask, false);
        return;
    }
    ShowMask(ImageMask, true);
    if (_scrollRect) _scrollRect->SetVertical(false);
}

void TUTStageSolo::EndTuT() {
    if (_scrollRect) _scrollRect->SetVertical(true);
    gameObject()->SetActive(false);
    ShowMask(ImageMask, false);
    SaveStore::Save(ES3KeyManager::KeyTuTSolo, true);
}
