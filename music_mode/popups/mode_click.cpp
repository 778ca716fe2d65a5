/*
 * Plays one of two button sounds through the music manager's Sound source; without a manager
 * nothing plays.
 */
#include "music_mode/popups/mode_click.h"

#include "app/music_manager.h"

namespace mode_click {
void Play() {
    if (MusicManager* mm = MusicManager::Instance())
        mm->PlayOneShot(mm->sfx_ClickButton, MusicManager::SourceAudio::Sound);
}

void Exit() {
    if (MusicManager* mm = MusicManager::Instance())
        mm->PlayOneShot(mm->sfx_ClickExit, MusicManager::SourceAudio::Sound);
}
}  // namespace mode_click
