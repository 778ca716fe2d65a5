#pragma once
// Registers the game's scenes and resources with the engine; call once at start-up.
void RegisterGameContent();
