#pragma once
// Registers the game's scenes and resources with the engine; call once at start-up.
void RegisterGameContent();
// As the phone app starts: the services object first, then the first scene.
void StartGame();
