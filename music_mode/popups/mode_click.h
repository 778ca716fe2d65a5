#pragma once
// The music mode's button click, through its own sound manager.
namespace mode_click {
void Play();
}
