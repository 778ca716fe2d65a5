#pragma once
// The character shop and theme screens under a canvas.
#include "engine/engine.h"
#include "music_mode/shop/character_panel.h"
#include "music_mode/shop/theme_panel.h"

CharacterPanel* BuildCharacterShop(engine::Transform* canvas);
BobzyMode::ChangeThemePanel* BuildThemeScreen(engine::Transform* canvas);
