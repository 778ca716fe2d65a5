/*
 * Switches the particles and the animator together, skipping an unset one; the sound plays only on
 * the start event and needs a SoundController.
 */
#include "app/saw_anim_key_frame.h"

#include "app/sound_controller.h"

void SawAnimKeyFrame::SawAction() {
    if (vfx) vfx->Play();
    if (sawActonAnim) sawActonAnim->SetEnabled(true);
    SoundController::Ins()->PlayOneShot(SoundType::SFX_Saw, 1);
}

void SawAnimKeyFrame::DeActiveSawAction() {
    if (vfx) vfx->Stop();
    if (sawActonAnim) sawActonAnim->SetEnabled(false);
}
