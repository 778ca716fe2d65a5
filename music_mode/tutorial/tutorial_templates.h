#pragma once
// The tutorial pieces a stage template adds to its canvas.
#include "engine/engine.h"
#include "engine/ui/scroll_rect.h"
#include "music_mode/bobzi_manager.h"
#include "music_mode/character_manager.h"
#include "music_mode/stage_ui_manager.h"

namespace BobzyMode {

// The mix mask and its drag hint, tied to the tray's hook.
void AddMixTutorial(engine::Transform* canvas, engine::GameObject* tray, BobziManager* bm,
                    CharacterManager* cm);
// The solo mask holding `scroll` still until the first tap.
void AddSoloTutorial(engine::Transform* canvas, engine::GameObject* tray,
                     engine::ui::ScrollRect* scroll);
// The two-drag walk-through of the tutorial stage, ending on its home button.
void AddTwoStepTutorial(engine::Transform* canvas, CharacterManager* cm, UIManager* hud);
// The help button and its dialog.
void AddHelp(engine::Transform* stageRoot, engine::Transform* canvas, BobziManager* bm);

}  // namespace BobzyMode
