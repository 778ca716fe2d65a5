#pragma once
// Puts home building into the core game: the panel, the Build buttons' way in, and the hand on
// the home screen's Build button.
struct CoreGame;
class PanelBuildHome;
class HomePanel;

// Call before CoreGame::Activate, which asks the panel to set up its rooms.
PanelBuildHome* AttachHomeBuilding(CoreGame& core);
// The Build tutorial of the home screen.
void AddBuildHomeTutorial(HomePanel* home);
