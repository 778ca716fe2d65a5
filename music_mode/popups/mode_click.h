#pragma once
// The music mode's button click, through its own sound manager.
namespace mode_click {
void Play();
// The click of buttons that leave a screen.
void Exit();
}  // namespace mode_click
