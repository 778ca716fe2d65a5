#pragma once
// The stages of the music mode; the names are scene names.
namespace BobzyMode {

enum class Mode { CommingSoon = 0, Stage1 = 1, Stage2 = 2, Stage3 = 3, StageSolo = 4 };

// The stage chosen on the mode's home (HomeManager.mode), kept across scenes; read by the stage
// HUD's analytics.
inline Mode homeMode = Mode::CommingSoon;

}  // namespace BobzyMode
