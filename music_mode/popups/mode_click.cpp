#include "music_mode/popups/mode_click.h"

namespace mode_click {
void Play() {}
}  // namespace mode_click
